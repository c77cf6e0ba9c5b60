// The decoder panel's tile menus and what their own entries do: the decoder commands "Layout
// Setting", "Audio Output", "Alarm Output" and "Load File" through the decoder's session, the
// tile snapshot and the web page address; the entries it shares with the live panel are the
// base's.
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
#include <QHostAddress>
#include <QLoggingCategory>
#include <QMouseEvent>

#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(lcDecoderMenus, "ruridure.decoder.menus", QtInfoMsg)

namespace REZEZIVED2 {

void DecoderPanel::InitContextMenu()
{
    InitTileMenu();
    // Each menu and action is made only while its pointer is null, so a second call adds nothing.
    if (!m_pLayoutSettingMenu)
        m_pLayoutSettingMenu = new QPxMenu(tr("Layout Setting"), this);
    // The array has ten places, so LayoutModeCount must not exceed ten.
    for (int mode = 0; mode < DecoderCommands::LayoutModeCount; ++mode)
        if (!m_pLayoutModeMenus[mode])
            m_pLayoutModeMenus[mode] = new QPxMenu(DecoderCommands::LayoutModeText(mode), this);
    if (!m_pAudioOutputMenu)
        m_pAudioOutputMenu = new QPxMenu(tr("Audio Output"), this);
    if (!m_pAlarmOutputMenu)
        m_pAlarmOutputMenu = new QPxMenu(tr("Alarm Output"), this);
    if (!m_pLoadFileMenu)
        m_pLoadFileMenu = new QPxMenu(tr("Load File"), this);
    // The 64 actions of each kind are made once and reused for whichever device is selected. Their
    // data counts from 0 and their text from 1: the entry "3 Channel" carries 2. Connecting inside
    // the check matters, because a second connection would send each command twice.
    for (int i = 0; i < 64; ++i) {
        if (!m_pActAudioOutput[i]) {
            tileAction(m_pActAudioOutput[i], tr("%1 Channel").arg(i + 1), true)->setData(i);
            connect(m_pActAudioOutput[i], &QAction::triggered, this, &DecoderPanel::sltActAudioOutput);
        }
        if (!m_pActAlarmOutput[i]) {
            tileAction(m_pActAlarmOutput[i], tr("Alarm Out %1").arg(i + 1), true)->setData(i);
            connect(m_pActAlarmOutput[i], &QAction::triggered, this, &DecoderPanel::sltActAlarmOutput);
        }
        if (!m_pActLoadFile[i]) {
            tileAction(m_pActLoadFile[i], tr("%1 Channel").arg(i + 1), false)->setData(i);
            connect(m_pActLoadFile[i], &QAction::triggered, this, &DecoderPanel::sltActLoadFile);
        }
    }
}

// x is the channel count less one, so 16 channels come in as 15. The mode menus are emptied first,
// or the entries of the device selected before would stay among the new ones. The mode menus
// themselves are kept and hung into "Layout Setting" again.
void DecoderPanel::makeLayoutContextMenu(int x)
{
    for (QPxMenu *menu : m_pLayoutModeMenus)
        if (menu)
            menu->clear();
    if (!m_pLayoutSettingMenu)
        return;
    for (const DecoderCommands::LayoutMenu &mode : DecoderCommands::MakeLayoutMenus(x)) {
        // The mode is used directly as an index, so each mode MakeLayoutMenus returns must be one
        // whose menu InitContextMenu has made.
        QPxMenu *menu = m_pLayoutModeMenus[mode.mode];
        m_pLayoutSettingMenu->addMenu(menu);
        for (const DecoderCommands::LayoutEntry &entry : mode.entries) {
            QAction *item = menu->addAction(entry.label, this, &DecoderPanel::sltActLayoutSetting);
            // The mode and the entry's first channel; the slot reads both back.
            item->setData(QVariantList {mode.mode, entry.firstChannel});
        }
    }
}

// Rebuilds the menus from nothing for the selected tile, so that texts, check marks and rights are
// those of this moment. InitContextMenu must have run before, since the menus and actions are used
// without null checks.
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
    // An empty tile has nothing to command: in full screen the menu holds only the way out of it,
    // otherwise no menu opens.
    if (key.isEmpty()) {
        if (!m_bFullScreen)
            return false;
        m_pContextMenu->addAction(m_pActCloseFullscreen);
        return true;
    }
    const TySpDeviceInfo device = m_pConfig->GetDevice(key);
    if (!device)
        return false;
    // The tile holds a monitor, and its parent is the decoder whose state and children are needed
    // here.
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
    // The action arrays have 64 places, so a device reporting 100 channels gets 64 entries and a
    // negative count gets none.
    const int channels = qBound(0, int(device->GetDeviceMaxChannel()), 64);
    // A tile without video gets none of the decoder commands, only Disconnect and, in full screen,
    // the way out.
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
            m_pActAudioOutput[i]->setText(childName(i, tr("%1 Channel").arg(i + 1)));
            m_pActAudioOutput[i]->setChecked(i == state->audioOutputChannel);
            m_pAudioOutputMenu->addAction(m_pActAudioOutput[i]);
            m_pActLoadFile[i]->setText(childName(i, tr("%1 Channel").arg(i + 1)));
            m_pLoadFileMenu->addAction(m_pActLoadFile[i]);
        }
        // The lowest bit alone sets the check mark, the same for each alarm entry;
        // sltActAlarmOutput reads that bit too. The number of entries comes from the decoder's
        // count of alarm outputs, not from its channels, so without a session the menu is empty.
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
        // The entry can be used only on an unrotated picture; at another angle it is shown
        // disabled.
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
    // popup returns at once. The action slots run later and look up the selected tile again for
    // themselves.
    m_pContextMenu->popup(menuPoint(event));
}

// The tile and device found are thrown away; only whether there are any counts. The configuration
// pointer is tested first because the later checks use it.
bool DecoderPanel::smallMenuAllowed()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    return m_pConfig && m_pConfig->IsLogined() && !m_pConfig->IsProgramLocked() && selectedDevice(tile, device);
}

// Callers may use device and session only after true: on false the device may already be filled in
// while the session is missing.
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
    // sender() is null when the slot isn't called through a signal; the list is then empty and the
    // size check ends the call.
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

// The chosen channel is compared with the one the decoder now uses. With 4 channels and output on
// 1, choosing 3 sends the list {3} with differs and last true; choosing 1 again sends an empty
// list with both false.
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
    // The state is asked for again, because it may have changed since the menu was built and its
    // check marks set.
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

// Works as a switch on the lowest state bit. With the bit clear, choosing entry 2 sends the list
// {2} and switchOn true; with it set, the same choice sends an empty list and switchOn false.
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
        // The dialog must outlive its closing, since the path is read from it after exec(); it is
        // deleted by hand below.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        const bool accepted = dialog->exec() == 1;
        if (accepted)
            path = dialog->getSelectPath();
        delete dialog;
        // Accepting without a selected file counts as not choosing, so the caller never gets true
        // with an empty path.
        return accepted && !path.isEmpty();
    }
};

} // namespace

// One chooser serves all panels and lives until the program ends. Callers must not delete it.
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
    // selectedDecoder isn't used here, because the session is wanted only after the dialog has
    // closed.
    if (!selectedDevice(tile, device) || !IsDecoderDevice(device->GetDeviceType()))
        return;
    QString path;
    // The flag covers just the time the dialog is up, so IsDialogOpen tells others that this slot
    // is still waiting inside it.
    m_bDialogOpen = true;
    const bool chosen = m_pFileChooser && m_pFileChooser->ChooseRemoteFile(device, this, path);
    m_bDialogOpen = false;
    if (!chosen) {
        if (!m_pFileChooser)
            qCInfo(lcDecoderMenus) << "no file list of the decoder's storage to choose from";
        return;
    }
    // The dialog runs its own event loop, during which the session may go away; it is therefore
    // fetched now. The device itself is kept alive by the shared pointer.
    CXDIManage *session = SessionOf(device);
    if (!session)
        return;
    _XDI_CHANNEL_CONFIG record;
    // A path that doesn't fit the record is refused as a whole, and nothing is sent to the
    // decoder.
    if (!DecoderCommands::BuildLoadFileConfig(c, path, record)) {
        showWarning(tr("The file name is longer than the decoder can take."));
        return;
    }
    // Channels count from 0, so with 4 channels only channel 3 is the last.
    const bool last = c == int(device->GetDeviceMaxChannel()) - 1;
    if (!session->SetChannelConfig(1, {record}, last, 0, 0))
        showWarning(tr("%1 did not accept the file.").arg(device->GetDeviceName(true)));
}

// ---- Tile actions -------------------------------------------------------------------------------

QUrl DecoderPanel::DeviceWebPage(const QSharedPointer<DEVICE_INFO> &device)
{
    if (!device)
        return QUrl();
    const QString address = WebPageAddress(device).trimmed();
    if (address.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // A literal IPv6 address goes in brackets through the host setter; anything that is no host
    // (a path, a user part) leaves the address invalid.
    url.setHost(address, QUrl::StrictMode);
    if (url.host().isEmpty())
        return QUrl();
    // A port outside 1 to 65535 is left out, and the browser then uses the default port of http.
    const int port = int(device->GetSetupPort());
    if (port > 0 && port < 65536)
        url.setPort(port);
    return url.isValid() ? url : QUrl();
}

// ---- Snapshots ----------------------------------------------------------------------------------

void DecoderPanel::slotActSnapShot()
{
    // The display's snapshot button reaches here too: the right is checked here, not only by
    // the menu that hides the entry.
    if (!HasLoginRight(16))
        return;
    QImage image;
    QString name;
    if (!LiveSnapshot::SelectedTileImage(m_pDisplay, image, name))
        return;
    saveSnapshot(image, name);
}

void DecoderPanel::saveSnapshot(const QImage &image, const QString &name)
{
    const std::optional<bool> result = LiveSnapshot::AskAndSave(
        this, m_pSkin, tr("Save As"), image, m_pConfig ? m_pConfig->m_PreferenceData.snapshot_path : QString(), name);
    if (result)
        qCDebug(lcDecoderMenus, "result = %d", int(*result));
}

// ---- Preferences --------------------------------------------------------------------------------

void DecoderPanel::slotPreferenceChange()
{
    // The base goes first so that the hiding below has the last word on both buttons. Hiding a
    // button doesn't silence a tile, so microphones and audio are switched off as well.
    DispPanel::slotPreferenceChange();
    // The decoder panel offers neither microphone nor audio.
    bottomButtonShowHide(CmdMicVolume, false);
    switchTileMicrophonesOff();
    bottomButtonShowHide(CmdAudioVolume, false);
    switchTileAudioOff();
}

} // namespace REZEZIVED2
