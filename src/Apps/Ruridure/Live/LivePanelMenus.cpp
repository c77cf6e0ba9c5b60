// The live panel's tile menus and the actions of its own entries (emergency recording, the
// device's web page address); the entries it shares with the decoder panel are the base's.
// Which entries a tile shows is decided by LiveTileMenuItems.
#include "LivePanel.h"

#include "LiveTileMenuModel.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/MainFrameCallback.h"
#include "Session/XDIManage.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QMouseEvent>

namespace REZEZIVED2 {

// Each block runs only while its member pointer is still null, so a second call adds no duplicate
// menus or connections. tileAction stores the new action in the pointer it is given and returns it
// for the connect, so that pointer is usable right afterwards.
void LivePanel::InitContextMenu()
{
    InitTileMenu();
    if (!m_pActEmergencyRecord)
        connect(tileAction(m_pActEmergencyRecord, tr("Emergency Record"), true), &QAction::triggered, this,
                &LivePanel::slotActEmergencyRecord);

    // This one check covers the menu and both of its actions, so the three must be created
    // together. The actions are not put into the menu here; slotContextMenu refills it at each
    // opening.
    if (!m_pVAOverlayMenu) {
        m_pVAOverlayMenu = new QPxMenu(tr("VCA Overlay"), this);
        connect(tileAction(m_pActVARule, tr("Rule"), true), &QAction::triggered, this,
                &LivePanel::slotShowVARuleOverlay);
        connect(tileAction(m_pActVAObject, tr("Object"), true), &QAction::triggered, this,
                &LivePanel::slotShowVAObjectOverlay);
    }

    if (!m_pInstPlayMenu) {
        m_pInstPlayMenu = new QPxMenu(tr("Instant Playback"), this);
        // Pairs each label with its own slot, so a handler knows its length without looking at the
        // sender. QT_TR_NOOP only marks the text for translation; the lookup happens through tr()
        // in the loop below, in the language active at that moment.
        const struct
        {
            const char *text;
            void (LivePanel::*slot)();
        } lengths[7] = {
            {QT_TR_NOOP("1 Minute"), &LivePanel::slotActInstPlay1Min},
            {QT_TR_NOOP("2 Minutes"), &LivePanel::slotActInstPlay2Min},
            {QT_TR_NOOP("3 Minutes"), &LivePanel::slotActInstPlay3Min},
            {QT_TR_NOOP("5 Minutes"), &LivePanel::slotActInstPlay5Min},
            {QT_TR_NOOP("10 Minutes"), &LivePanel::slotActInstPlay10Min},
            {QT_TR_NOOP("30 Minutes"), &LivePanel::slotActInstPlay30Min},
            {QT_TR_NOOP("60 Minutes"), &LivePanel::slotActInstPlay60Min},
        };
        // The bound must match the size of the table. Entries are added in table order, which is
        // therefore the order shown in the submenu.
        for (int i = 0; i < 7; ++i) {
            connect(tileAction(m_pActInstPlay[i], tr(lengths[i].text), false), &QAction::triggered, this,
                    lengths[i].slot);
            m_pInstPlayMenu->addAction(m_pActInstPlay[i]);
        }
    }

    if (!m_pActPTZControl)
        connect(tileAction(m_pActPTZControl, tr("PTZ Control"), false), &QAction::triggered, this,
                &LivePanel::slotActPTZControl);
    // The PTZ menu: "Save Preset", "Go Preset" and "Go Tour" with their numbered entries,
    // "Close PTZ Control".
    if (!m_pPtzMenu)
        m_pPtzMenu = new QPxMenu(this);
    if (!m_pActSavePreset)
        connect(tileAction(m_pActSavePreset, tr("Save Preset"), false), &QAction::triggered, this,
                &LivePanel::slotActSavePreset);
    if (!m_pGoPresetMenu) {
        m_pGoPresetMenu = new QPxMenu(tr("Go Preset"), this);
        // Indices 0 to 9 give "1 Preset" to "10 Preset"; index 10 gives the "..." entry. All
        // eleven connect to the same slot, so the connection itself does not tell which one was
        // chosen.
        for (int i = 0; i < 11; ++i) {
            const QString text = i < 10 ? tr("%1 Preset").arg(i + 1) : QStringLiteral("...");
            connect(tileAction(m_pActGoPreset[i], text, false), &QAction::triggered, this, &LivePanel::slotActGoPreset);
        }
    }
    if (!m_pGoTourMenu) {
        m_pGoTourMenu = new QPxMenu(tr("Go Tour"), this);
        for (int i = 0; i < 11; ++i) {
            const QString text = i < 10 ? tr("%1 Tour").arg(i + 1) : QStringLiteral("...");
            connect(tileAction(m_pActGoTour[i], text, false), &QAction::triggered, this, &LivePanel::slotActGoTour);
        }
    }
    if (!m_pActPtzExit)
        connect(tileAction(m_pActPtzExit, tr("Close PTZ Control"), false), &QAction::triggered, this,
                &LivePanel::slotActPtzExit);

    if (!m_pInstPlayTileMenu) {
        m_pInstPlayTileMenu = new QPxMenu(this);
        connect(tileAction(m_pActInstPlayTimeJump, tr("Move Time"), false), &QAction::triggered, this,
                &LivePanel::slotActInstPlayTimeJump);
        connect(tileAction(m_pActInstPlayCapture, tr("Snapshot"), false), &QAction::triggered, this,
                &LivePanel::slotActInstPlayCapture);
        connect(tileAction(m_pActInstPlayExit, tr("Close Instant Playback"), false), &QAction::triggered, this,
                &LivePanel::slotActInstPlayExit);
    }
}

// Collects the state of the selected tile, has LiveTileMenuItems turn it into an ordered list,
// then maps that list onto the long-lived actions. The mouse event serves only to place the menu;
// it does not choose the tile.
void LivePanel::slotContextMenu(QMouseEvent *event)
{
    if (!m_pConfig || !m_pContextMenu || !m_pConfig->IsLogined())
        return;
    // One menu object is reused for all openings, so what the last one left, separators included,
    // has to go first.
    m_pContextMenu->clear();

    LiveTileMenuState state;
    state.loggedIn = true;
    state.programLocked = m_pConfig->IsProgramLocked();
    state.fullScreen = m_bFullScreen;
    state.user = m_pConfig->GetUserByID(m_pConfig->Get_LoginUser());
    const int tile = m_pDisplay ? m_pDisplay->GetSelect() : -1;
    const QString key = GetDeviceID(tile);
    // These two flags can differ: a tile may hold a device key for which the configuration returns
    // no device. Then tileHasDevice is true and deviceConfigured is false.
    state.tileHasDevice = !key.isEmpty();
    const TySpDeviceInfo device = state.tileHasDevice ? m_pConfig->GetDevice(key) : TySpDeviceInfo();
    state.deviceConfigured = !device.isNull();
    // Without a configured device or a display, the fields below keep the defaults of
    // LiveTileMenuState.
    if (device && m_pDisplay) {
        state.videoOn = m_pDisplay->IsVideoOn(tile);
        state.micFunc = m_pConfig->IsEnableMicFunc();
        state.audioFunc = m_pConfig->IsEnableAudioFunc();
        state.micOn = m_pDisplay->IsEnableMic(tile);
        state.audioOn = m_pDisplay->IsEnableAudio(tile);
        state.fisheyeMode = m_pDisplay->GetIMVMode(tile);
        state.supportsPtz = device->IsSupportPtz();
        state.fisheyeLens = device->IsSupportFishEyeLens();
        state.analytics = device->GetVideoAnalytics() != 0;
        state.recording = m_pDisplay->IsEnableERecord(tile);
        state.aspectRatio = m_pDisplay->IsEnableAspectRatio(tile);
        state.rotation = m_pDisplay->GetRotationAngle(tile);
    }

    const QVector<LiveTileMenuItem> items = LiveTileMenuItems(state);
    if (items.isEmpty())
        return;
    for (const LiveTileMenuItem &item : items) {
        // Stays null for submenus and separators, which add themselves inside the switch; the
        // other cases only pick an action and leave adding it to the common code after the switch.
        QAction *entry = nullptr;
        switch (item.entry) {
        case LiveTileEntry::Microphone:
            entry = m_pActMicrophone;
            break;
        case LiveTileEntry::Audio:
            entry = m_pActAudio;
            break;
        case LiveTileEntry::Snapshot:
            entry = m_pActSnapShot;
            break;
        case LiveTileEntry::InstantPlayback:
            m_pContextMenu->addPxMenu(m_pInstPlayMenu);
            break;
        case LiveTileEntry::PtzControl:
            entry = m_pActPTZControl;
            break;
        case LiveTileEntry::ImageRotation:
            entry = m_pActRotation;
            break;
        case LiveTileEntry::DigitalZoom:
            entry = m_pActDigitalZoom;
            break;
        case LiveTileEntry::EmergencyRecord:
            entry = m_pActEmergencyRecord;
            break;
        case LiveTileEntry::FisheyeFilter:
            addFisheyeMenu(tile);
            break;
        case LiveTileEntry::VcaOverlay:
            // The two overlay actions are shared by the tiles, so their marks are reloaded from
            // this tile before the submenu is shown.
            m_pActVARule->setChecked(m_pDisplay->IsShowVARuleOverlay(tile));
            m_pActVAObject->setChecked(m_pDisplay->IsShowVAObjectOverlay(tile));
            m_pVAOverlayMenu->clear();
            m_pVAOverlayMenu->addAction(m_pActVARule);
            m_pVAOverlayMenu->addAction(m_pActVAObject);
            m_pContextMenu->addPxMenu(m_pVAOverlayMenu);
            break;
        case LiveTileEntry::Separator:
            m_pContextMenu->addSeparator();
            break;
        case LiveTileEntry::AspectRatio:
            entry = m_pActAspectRatio;
            break;
        case LiveTileEntry::OpenWebPage:
            entry = m_pActOpenWebPage;
            break;
        case LiveTileEntry::Disconnect:
            entry = m_pActDisconnect;
            break;
        case LiveTileEntry::CloseFullscreen:
            entry = m_pActCloseFullscreen;
            break;
        }
        if (!entry)
            continue;
        // The slots are connected to triggered, which setChecked does not emit, so syncing the
        // mark here does not start or stop anything.
        if (entry->isCheckable())
            entry->setChecked(item.checked);
        // Set at each opening, since an action disabled for one tile would otherwise stay disabled
        // for the next.
        entry->setEnabled(item.enabled);
        m_pContextMenu->addAction(entry);
    }
    m_pContextMenu->setMinimumWidth(185);
    // popup returns at once, unlike exec. The chosen action's slot runs later and must find its
    // tile again.
    m_pContextMenu->popup(menuPoint(event));
}

void LivePanel::slotActEmergencyRecord()
{
    // The selection is read when the action fires, not when the menu was built; -1 stands for no
    // display.
    slotEmergencyRecord(m_pDisplay ? m_pDisplay->GetSelect() : -1);
}

// Works as a toggle: a device already recording is stopped after a confirmation, otherwise a
// recording is started. A tile without a device is ignored.
void LivePanel::slotEmergencyRecord(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    if (!m_pDisplay || !GetDevice(tile, device) || !device)
        return;
    ILiveShellLink *link = GetLiveShellLink();
    const QString key = device->GetGuid();
    // The link's state for the device key decides the direction, not the check mark of the action
    // or the tile's own flag.
    if (link->IsEnableERecord(key)) {
        auto *box = new QColorMessageBox(QColorMessageBox::Question, QString(),
                                         tr("Are you sure you want to stop recording?"), QColorMessageBox::YesNo, this,
                                         m_pSkin, true);
        // The box is deleted by hand below, so it must not also delete itself on closing.
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        // Any result other than 1 leaves the recording and the tile's flag as they are.
        if (box->exec() == 1) {
            link->ReportERecordError(6, key, link->GetRecordFileName(key));
            m_pDisplay->SetEnableERecord(tile, false);
        }
        delete box;
        return;
    }
    // The tile is flagged as recording only if the link accepted the device, so a failed start
    // leaves its flag unchanged.
    if (link->AddERecord(device, true))
        m_pDisplay->SetEnableERecord(tile, true);
}

QUrl LivePanel::DeviceWebPage(const QSharedPointer<DEVICE_INFO> &device)
{
    // A null device yields an empty QUrl, so callers can test the result with isEmpty().
    if (!device)
        return QUrl();
    return LiveDeviceWebPage(WebPageAddress(device), int(device->GetSetupPort()));
}

} // namespace REZEZIVED2
