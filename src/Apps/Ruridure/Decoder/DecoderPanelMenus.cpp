// The decoder panel's tile menus and what their entries do: the decoder commands "Layout
// Setting", "Audio Output", "Alarm Output" and "Load File" through the decoder's session, and
// the tile's own microphone, audio, snapshot, rotation, digital zoom, aspect ratio, web page,
// disconnect and full screen.
#include "DecoderPanel.h"

#include "DecoderCommands.h"

#include "Config/GlobalConfig.h"
#include "Live/LiveSnapshot.h"
#include "MainFrame/MainFrameCallback.h"
#include "Session/XDIManage.h"
#include "Trees/DecoderFileDialog.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QMouseEvent>

#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(lcDecoderMenus, "ruridure.decoder.menus", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

QPoint popupPoint(QWidget *panel, QMouseEvent *event)
{
    return panel->mapToGlobal(event ? event->localPos().toPoint() : QPoint());
}

} // namespace

void DecoderPanel::InitContextMenu()
{
    const auto action = [this](QAction *&member, const QString &text, bool checkable) {
        if (!member) {
            member = new QAction(text, this);
            member->setCheckable(checkable);
        }
        return member;
    };
    if (!m_pContextMenu)
        m_pContextMenu = new QPxMenu(this);
    if (!m_pActMicrophone)
        connect(action(m_pActMicrophone, tr("Microphone"), true), &QAction::triggered, this,
                &DecoderPanel::slotActMicrophone);
    if (!m_pActAudio)
        connect(action(m_pActAudio, tr("Audio"), true), &QAction::triggered, this, &DecoderPanel::slotActAudio);
    if (!m_pActSnapShot)
        connect(action(m_pActSnapShot, tr("Snapshot"), false), &QAction::triggered, this,
                &DecoderPanel::slotActSnapShot);
    if (!m_pActRotation)
        connect(action(m_pActRotation, tr("Image Rotation"), false), &QAction::triggered, this,
                &DecoderPanel::slotActRotation);
    if (!m_pActDigitalZoom)
        connect(action(m_pActDigitalZoom, tr("Digital Zoom"), false), &QAction::triggered, this,
                &DecoderPanel::slotActDigitalZoom);
    if (!m_pActAspectRatio)
        connect(action(m_pActAspectRatio, tr("Aspect Ratio"), true), &QAction::triggered, this,
                &DecoderPanel::slotActAspectRatio);
    if (!m_pActOpenWebPage)
        connect(action(m_pActOpenWebPage, tr("Open device web page"), false), &QAction::triggered, this,
                &DecoderPanel::slotActOpenWebPage);
    if (!m_pActDisconnect)
        connect(action(m_pActDisconnect, tr("Disconnect"), false), &QAction::triggered, this,
                &DecoderPanel::slotActDisconnect);
    if (!m_pActCloseFullscreen)
        connect(action(m_pActCloseFullscreen, tr("Close Fullscreen"), false), &QAction::triggered, this,
                &DecoderPanel::slotActCloseFullscreen);
    if (!m_pCustomLayoutMenu) {
        m_pCustomLayoutMenu = new QPxMenu(this);
        m_pCustomLayoutMenu->addAction(tr("Merge"), this, &DispPanel::slotActMerge);
        m_pCustomLayoutMenu->addAction(tr("Unmerge"), this, &DispPanel::slotActUnmerge);
    }
    if (!m_pDZoomMenu) {
        m_pDZoomMenu = new QPxMenu(this);
        connect(action(m_pActDZoomExit, tr("Close Digital Zoom"), false), &QAction::triggered, this,
                &DecoderPanel::slotActDZoomExit);
        m_pDZoomMenu->addAction(m_pActDZoomExit);
    }
    if (!m_pRotMenu) {
        m_pRotMenu = new QPxMenu(this);
        const struct
        {
            const char *text;
            void (DecoderPanel::*slot)();
        } entries[5] = {
            {QT_TR_NOOP("0 degree"), &DecoderPanel::slotActRotClock0},
            {QT_TR_NOOP("Clockwise 90 degrees"), &DecoderPanel::slotActRotClock90},
            {QT_TR_NOOP("Clockwise 180 degrees"), &DecoderPanel::slotActRotClock180},
            {QT_TR_NOOP("Counterclockwise 90 degrees"), &DecoderPanel::slotActRotCounterClock90},
            {QT_TR_NOOP("Counterclockwise 180 degrees"), &DecoderPanel::slotActRotCounterClock180},
        };
        for (int i = 0; i < 5; ++i) {
            connect(action(m_pActRot[i], tr(entries[i].text), false), &QAction::triggered, this, entries[i].slot);
            m_pRotMenu->addAction(m_pActRot[i]);
        }
        m_pRotMenu->addSeparator();
        connect(action(m_pActRotExit, tr("Close Image Rotaion"), false), &QAction::triggered, this,
                &DecoderPanel::slotActRotExit);
        m_pRotMenu->addAction(m_pActRotExit);
    }
    if (!m_pLayoutSettingMenu)
        m_pLayoutSettingMenu = new QPxMenu(tr("Layout Setting"), this);
    for (int mode = 0; mode < DecoderCommands::LayoutModeCount; ++mode)
        if (!m_pLayoutModeMenus[mode])
            m_pLayoutModeMenus[mode] = new QPxMenu(DecoderCommands::LayoutModeText(mode), this);
    if (!m_pAudioOutputMenu)
        m_pAudioOutputMenu = new QPxMenu(tr("Audio Output"), this);
    if (!m_pAlarmOutputMenu)
        m_pAlarmOutputMenu = new QPxMenu(tr("Alarm Output"), this);
    if (!m_pLoadFileMenu)
        m_pLoadFileMenu = new QPxMenu(tr("Load File"), this);
    for (int i = 0; i < 64; ++i) {
        if (!m_pActAudioOutput[i]) {
            action(m_pActAudioOutput[i], QStringLiteral("%1 Channel").arg(i + 1), true)->setData(i);
            connect(m_pActAudioOutput[i], &QAction::triggered, this, &DecoderPanel::sltActAudioOutput);
        }
        if (!m_pActAlarmOutput[i]) {
            action(m_pActAlarmOutput[i], QStringLiteral("Alarm Out %1").arg(i + 1), true)->setData(i);
            connect(m_pActAlarmOutput[i], &QAction::triggered, this, &DecoderPanel::sltActAlarmOutput);
        }
        if (!m_pActLoadFile[i]) {
            action(m_pActLoadFile[i], QStringLiteral("%1 Channel").arg(i + 1), false)->setData(i);
            connect(m_pActLoadFile[i], &QAction::triggered, this, &DecoderPanel::sltActLoadFile);
        }
    }
}

void DecoderPanel::makeLayoutContextMenu(int x)
{
    for (QPxMenu *menu : m_pLayoutModeMenus)
        if (menu)
            menu->clear();
    if (!m_pLayoutSettingMenu)
        return;
    for (const DecoderCommands::LayoutMenu &mode : DecoderCommands::MakeLayoutMenus(x)) {
        QPxMenu *menu = m_pLayoutModeMenus[mode.mode];
        m_pLayoutSettingMenu->addMenu(menu);
        for (const DecoderCommands::LayoutEntry &entry : mode.entries) {
            QAction *item = menu->addAction(entry.label, this, &DecoderPanel::sltActLayoutSetting);
            // The mode and the entry's first channel; the slot reads both back.
            item->setData(QVariantList {mode.mode, entry.firstChannel});
        }
    }
}

bool DecoderPanel::BuildContextMenu()
{
    if (!m_pConfig || !m_pDisplay || !m_pConfig->IsLogined() || m_pConfig->IsProgramLocked())
        return false;
    m_pContextMenu->clear();
    m_pLayoutSettingMenu->clear();
    for (QPxMenu *menu : m_pLayoutModeMenus)
        menu->clear();
    m_pAudioOutputMenu->clear();
    m_pAlarmOutputMenu->clear();
    m_pLoadFileMenu->clear();

    const int tile = m_pDisplay->GetSelect();
    const QString key = GetDeviceID(tile);
    if (key.isEmpty()) {
        if (!m_bFullScreen)
            return false;
        m_pContextMenu->addAction(m_pActCloseFullscreen);
        return true;
    }
    const TySpDeviceInfo device = m_pConfig->GetDevice(key);
    if (!device)
        return false;
    const TySpDeviceInfo decoder = m_pConfig->GetDevice(device->GetParentGuid());
    // The state is read through the decoder's session; without a known decoder both stay zero.
    auto state = std::make_unique<_XDI_SATELLITE_STATE>();
    std::memset(state.get(), 0, sizeof(*state));
    int inputs = 0;
    int outputs = 0;
    if (CXDIManage *session = SessionOf(decoder)) {
        session->GetSatelliteState(*state);
        session->GetAlarmCount(inputs, outputs);
    }
    const int channels = qBound(0, int(device->GetDeviceMaxChannel()), 64);
    if (m_pDisplay->IsVideoOn(tile)) {
        m_pContextMenu->addMenu(m_pLayoutSettingMenu);
        m_pContextMenu->addMenu(m_pAudioOutputMenu);
        m_pContextMenu->addMenu(m_pAlarmOutputMenu);
        m_pContextMenu->addMenu(m_pLoadFileMenu);
        makeLayoutContextMenu(channels - 1);
        // Entry texts come from the decoder's monitors by index, only from within its list; an
        // entry without a monitor keeps its own text.
        auto childName = [&decoder](int index, const QString &fallback) {
            if (!decoder || index >= decoder->childDevices.size() || !decoder->childDevices.at(index))
                return fallback;
            return decoder->childDevices.at(index)->GetDeviceName(true);
        };
        for (int i = 0; i < channels; ++i) {
            m_pActAudioOutput[i]->setText(childName(i, QStringLiteral("%1 Channel").arg(i + 1)));
            m_pActAudioOutput[i]->setChecked(i == state->audioOutputChannel);
            m_pAudioOutputMenu->addAction(m_pActAudioOutput[i]);
            m_pActLoadFile[i]->setText(childName(i, QStringLiteral("%1 Channel").arg(i + 1)));
            m_pLoadFileMenu->addAction(m_pActLoadFile[i]);
        }
        const bool alarmOn = (state->alarmOutputState & 1) != 0;
        for (int i = 0; i < qBound(0, outputs, 64); ++i) {
            m_pActAlarmOutput[i]->setChecked(alarmOn);
            m_pAlarmOutputMenu->addAction(m_pActAlarmOutput[i]);
        }
        m_pContextMenu->addSeparator();
        if (HasLoginRight(16))
            m_pContextMenu->addAction(m_pActSnapShot);
        m_pContextMenu->addAction(m_pActRotation);
        m_pContextMenu->addAction(m_pActDigitalZoom);
        m_pContextMenu->addSeparator();
        m_pActAspectRatio->setChecked(m_pDisplay->IsEnableAspectRatio(tile));
        m_pActAspectRatio->setEnabled(m_pDisplay->GetRotationAngle(tile) == 0.0f);
        m_pContextMenu->addAction(m_pActAspectRatio);
        m_pContextMenu->addAction(m_pActOpenWebPage);
        m_pContextMenu->addSeparator();
    }
    m_pContextMenu->addAction(m_pActDisconnect);
    if (m_bFullScreen) {
        m_pContextMenu->addSeparator();
        m_pContextMenu->addAction(m_pActCloseFullscreen);
    }
    return true;
}

void DecoderPanel::slotContextMenu(QMouseEvent *event)
{
    if (!BuildContextMenu())
        return;
    m_pContextMenu->setMinimumWidth(185);
    m_pContextMenu->popup(popupPoint(this, event));
}

bool DecoderPanel::smallMenuAllowed()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    return m_pConfig && m_pConfig->IsLogined() && !m_pConfig->IsProgramLocked() && selectedDevice(tile, device);
}

void DecoderPanel::slotDigitalZoomContextMenu(QMouseEvent *event)
{
    if (!smallMenuAllowed())
        return;
    m_pDZoomMenu->setMinimumWidth(185);
    m_pDZoomMenu->popup(popupPoint(this, event));
}

void DecoderPanel::slotRotContextMenu(QMouseEvent *event)
{
    if (!smallMenuAllowed())
        return;
    m_pRotMenu->setMinimumWidth(185);
    m_pRotMenu->popup(popupPoint(this, event));
}

bool DecoderPanel::selectedDecoder(QSharedPointer<DEVICE_INFO> &device, CXDIManage *&session)
{
    int tile = -1;
    if (!selectedDevice(tile, device) || !IsDecoderDevice(device->GetDeviceType()))
        return false;
    session = SessionOf(device);
    return session != nullptr;
}

// ---- Decoder commands ---------------------------------------------------------------------------

void DecoderPanel::sltActLayoutSetting()
{
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    const QVariantList data = sender ? sender->data().toList() : QVariantList();
    if (data.size() != 2)
        return;
    QSharedPointer<DEVICE_INFO> device;
    CXDIManage *session = nullptr;
    if (!selectedDecoder(device, session))
        return;
    const std::vector<unsigned int> channels
        = DecoderCommands::LayoutChannels(data.at(0).toInt(), data.at(1).toInt(), int(device->GetDeviceMaxChannel()));
    // The decoder tells the mode by the list's length.
    session->SetDivisionControl(XDI_CMD_DIVISON_LAYOUT, 0, 0, -1, -1, 0, channels);
}

void DecoderPanel::sltActAudioOutput()
{
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    if (!sender)
        return;
    const int c = sender->data().toInt();
    qCDebug(lcDecoderMenus) << "sltActAudioOutput : " << c;
    QSharedPointer<DEVICE_INFO> device;
    CXDIManage *session = nullptr;
    if (!selectedDecoder(device, session))
        return;
    auto state = std::make_unique<_XDI_SATELLITE_STATE>();
    std::memset(state.get(), 0, sizeof(*state));
    session->GetSatelliteState(*state);
    const bool differs = c != state->audioOutputChannel;
    const bool last = c == int(device->GetDeviceMaxChannel()) - 1;
    std::vector<unsigned int> list;
    if (differs)
        list.push_back(unsigned(c));
    session->SetDivisionControl(XDI_CMD_DIVISON_AUDIO_OUTPUT, last, 0, differs, 0, 0, list);
}

void DecoderPanel::sltActAlarmOutput()
{
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    if (!sender)
        return;
    const int c = sender->data().toInt();
    qCDebug(lcDecoderMenus) << "sltActAlarmOutput : " << c;
    QSharedPointer<DEVICE_INFO> device;
    CXDIManage *session = nullptr;
    if (!selectedDecoder(device, session))
        return;
    auto state = std::make_unique<_XDI_SATELLITE_STATE>();
    std::memset(state.get(), 0, sizeof(*state));
    session->GetSatelliteState(*state);
    const bool switchOn = (state->alarmOutputState & 1) == 0;
    const bool last = c == int(device->GetDeviceMaxChannel()) - 1;
    std::vector<unsigned int> list;
    if (switchOn)
        list.push_back(unsigned(c));
    session->SetDivisionControl(XDI_CMD_DIVISON_ALARM_OUTPUT, last, 0, 0, switchOn, 3, list);
}

namespace {

// One dialog per use, deleted after it; the path is read after exec().
class DialogFileChooser : public IDecoderFileChooser
{
public:
    bool ChooseRemoteFile(const QSharedPointer<DEVICE_INFO> &device, QWidget *parent, QString &path) override
    {
        auto *dialog = new UI::QDECLoadFileDialog(device, parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        const bool accepted = dialog->exec() == 1;
        if (accepted)
            path = dialog->getSelectPath();
        delete dialog;
        return accepted && !path.isEmpty();
    }
};

} // namespace

IDecoderFileChooser *IDecoderFileChooser::dialogChooser()
{
    static DialogFileChooser chooser;
    return &chooser;
}

void DecoderPanel::sltActLoadFile()
{
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    if (!sender)
        return;
    const int c = sender->data().toInt();
    qCDebug(lcDecoderMenus) << "sltActLoadFile : " << c;
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedDevice(tile, device) || !IsDecoderDevice(device->GetDeviceType()))
        return;
    QString path;
    m_bDialogOpen = true;
    const bool chosen = m_pFileChooser && m_pFileChooser->ChooseRemoteFile(device, this, path);
    m_bDialogOpen = false;
    if (!chosen) {
        if (!m_pFileChooser)
            qCInfo(lcDecoderMenus) << "no file list of the decoder's storage to choose from";
        return;
    }
    CXDIManage *session = SessionOf(device);
    if (!session)
        return;
    _XDI_CHANNEL_CONFIG record;
    if (!DecoderCommands::BuildLoadFileConfig(c, path, record)) {
        showWarning(tr("The file name is longer than the decoder can take."));
        return;
    }
    const bool last = c == int(device->GetDeviceMaxChannel()) - 1;
    if (!session->SetChannelConfig(1, {record}, last, 0, 0))
        showWarning(tr("%1 did not accept the file.").arg(device->GetDeviceName(true)));
}

// ---- Tile actions -------------------------------------------------------------------------------

void DecoderPanel::slotActMicrophone()
{
    if (!m_pDisplay)
        return;
    const int tile = m_pDisplay->GetSelect();
    const bool wasOn = m_pDisplay->IsEnableMic(tile);
    m_pDisplay->SetEnableMic(tile, !wasOn);
    if (m_pActMicrophone)
        m_pActMicrophone->setChecked(!wasOn);
    QSharedPointer<DEVICE_INFO> device;
    CXDIManage *session = GetDevice(tile, device) ? SessionOf(device) : nullptr;
    if (!session)
        return;
    if (wasOn) {
        session->StopAudioCapture(device->GetGuid());
        return;
    }
    _AV_CODEC_TYPE codec = _AV_CODEC_TYPE(-1);
    int rate = 0;
    int bits = 0;
    session->GetAudioInfo(device->GetGuid(), codec, rate, bits);
    if (int(codec) != -1)
        session->StartAudioCapture(device->GetGuid());
}

void DecoderPanel::slotActAudio()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedDevice(tile, device))
        return;
    const bool on = !m_pDisplay->IsEnableAudio(tile);
    m_pDisplay->SetEnableAudio(tile, on);
    if (m_pActAudio)
        m_pActAudio->setChecked(on);
}

QUrl DecoderPanel::DeviceWebPage(const QSharedPointer<DEVICE_INFO> &device)
{
    if (!device)
        return QUrl();
    QString address = device->GetAddress();
    if (device->GetEnableZovero()) {
        CXDIManage *session = SessionOf(device);
        address = session ? session->GetIpfromZovero() : QString();
    }
    address = address.trimmed();
    if (address.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // A literal IPv6 address goes in brackets through the host setter; anything that is no host
    // (a path, a user part) leaves the address invalid.
    url.setHost(address, QUrl::StrictMode);
    if (url.host().isEmpty())
        return QUrl();
    const int port = int(device->GetSetupPort());
    if (port > 0 && port < 65536)
        url.setPort(port);
    return url.isValid() ? url : QUrl();
}

void DecoderPanel::slotActOpenWebPage()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedDevice(tile, device))
        return;
    const QUrl page = DeviceWebPage(device);
    if (page.isValid())
        QDesktopServices::openUrl(page);
}

// ---- Snapshots ----------------------------------------------------------------------------------

void DecoderPanel::slotActSnapShot()
{
    // The display's snapshot button reaches here too: the right is checked here, not only by
    // the menu that hides the entry.
    if (!m_pDisplay || !HasLoginRight(16))
        return;
    QImage image;
    QString name;
    if (!m_pDisplay->GetImage(m_pDisplay->GetSelect(), image, name))
        return;
    saveSnapshot(image, name);
}

void DecoderPanel::saveSnapshot(const QImage &image, const QString &name)
{
    const QString folder
        = LiveSnapshot::SnapshotFolder(m_pConfig ? m_pConfig->m_PreferenceData.snapshot_path : QString());
    const QString proposed = LiveSnapshot::ProposedPath(folder, name, QDateTime::currentDateTime());
    const QString chosen = LiveSnapshot::AskSaveName(this, tr("Save As"), proposed, LiveSnapshot::FileFilter());
    if (chosen.isEmpty())
        return;
    const bool result = LiveSnapshot::SaveImage(image, chosen);
    qCDebug(lcDecoderMenus, "result = %d", int(result));
}

// ---- Preferences --------------------------------------------------------------------------------

void DecoderPanel::slotPreferenceChange()
{
    DispPanel::slotPreferenceChange();
    bottomButtonShowHide(CmdMicVolume, false);
    for (int tile = 0; tile < m_nTileCount && m_pDisplay; ++tile) {
        const QString key = GetDeviceID(tile);
        if (key.isEmpty())
            continue;
        m_pDisplay->SetEnableMic(tile, false);
        if (m_pActMicrophone)
            m_pActMicrophone->setChecked(false);
        QSharedPointer<DEVICE_INFO> device;
        if (GetDevice(tile, device))
            if (CXDIManage *session = SessionOf(device))
                session->StopAudioCapture(key);
    }
    bottomButtonShowHide(CmdAudioVolume, false);
    for (int tile = 0; tile < m_nTileCount && m_pDisplay; ++tile)
        if (!GetDeviceID(tile).isEmpty())
            m_pDisplay->SetEnableAudio(tile, false);
}

} // namespace REZEZIVED2
