#include "LivePanel.h"

#include "LivePanelRegistry.h"
#include "LiveSnapshot.h"
#include "Policy/Authority.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "MainFrame/DisplaySurface.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/PanelButtonBar.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QReadLocker>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalMapper>
#include <QVBoxLayout>
#include <QWindow>
#include <QWriteLocker>

Q_LOGGING_CATEGORY(lcLivePanel, "ruridure.live.panel", QtInfoMsg)

namespace REZEZIVED2 {

LivePanel::LivePanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                     int tabIndex)
    : LivePanel(config, true, parent, container, callback, tabIndex)
{ }

LivePanel::LivePanel(QGlobalConfig *config, bool initialize, QWidget *parent, VxContainer *container,
                     MainFrame_callback *callback, int tabIndex)
    : QStreamPanel(config, parent, container, callback, tabIndex)
{
    RegisterLivePanel(this);
    m_ptzTimer.setSingleShot(true);
    m_ptzTimer.setInterval(100);
    m_timeBarTimer.setInterval(500);
    m_recInfoTimer.setInterval(30000);
    m_eventTimer.setInterval(1000);
    m_eRecordTimer.setInterval(1000);
    m_fisheyeCtrlTimer.setInterval(30);
    m_seqTimer.setInterval(1000);
    if (initialize) {
        Initialize();
        applyPermition();
    }
    m_bSelectLayoutViewOpen = false;
}

LivePanel::~LivePanel()
{
    // An edit of a custom layout ends first, while the display still knows it is editing: the
    // tab bar then lets go of this panel and every panel's Layout button comes back.
    slotActCancelLayout();
    UnregisterLivePanel(this);
    m_timeBarTimer.stop();
    m_recInfoTimer.stop();
    m_ptzTimer.stop();
    m_eventTimer.stop();
    m_eRecordTimer.stop();
    m_seqTimer.stop();
    m_fisheyeCtrlTimer.stop();
    // Every stream lets go of this panel's tiles before the display object goes: the streams'
    // workers draw through it until their render targets are removed.
    CloseStreamAll();
    {
        QWriteLocker locker(&m_lockPBManage);
        m_mapPBManage.clear();
    }
    {
        QMutexLocker locker(&m_mtRecInfo);
        m_mapRecInfo.clear();
    }
    m_mapLastRecTime.clear();
    releaseFrame();
    // The widgets (monitor, bar, buttons, navigator, layouts, menus) are children of the panel
    // and go with it.
}

// ---- Rights ------------------------------------------------------------------------------------

bool LivePanel::IsMicAllowed()
{
    return m_pConfig && m_pConfig->IsEnableMicFunc();
}

bool LivePanel::IsAudioAllowed()
{
    return m_pConfig && m_pConfig->IsEnableAudioFunc();
}

void LivePanel::applyPermition()
{
    quint64 authority = 0;
    const bool hasUser = GetLoginAuthority(authority);
    if (hasUser && !HasRight(authority, 1)) {
        // Closed when control is back in the event loop, so that the factory that has just made
        // the panel still holds a live object.
        emit signalChangeLiveClose();
        deleteLater();
        return;
    }
    applyButtonRights();
}

void LivePanel::applyButtonRights()
{
    if (!m_bFullScreen) {
        bottomButtonShowHide(BtnMicVolume, IsMicAllowed());
        bottomButtonShowHide(BtnAudioVolume, IsAudioAllowed());
    }
    // The tiles' microphone and audio buttons follow the hub's tests, on every tile, as the
    // on-screen display's refresh (UpdateOSDInfo) and a connect set them. Move Time asks no right
    // of its own: only a tile in instant playback shows it, and starting one took the playback right.
    if (m_pDisplay) {
        const bool audio = IsAudioAllowed();
        const bool mic = IsMicAllowed();
        for (int tile = 0; tile < m_nTileCount; ++tile) {
            m_pDisplay->ShowControlBtn(tile, DISP_BTN_AUDIO, audio);
            m_pDisplay->ShowControlBtn(tile, DISP_BTN_MIC, mic);
            m_pDisplay->ShowControlBtn(tile, DISP_BTN_BAR_MOVE_TIME, true);
        }
    }
    // Without a user record the snapshot buttons keep what they had.
    quint64 authority = 0;
    if (!GetLoginAuthority(authority))
        return;
    const bool snapshot = HasRight(authority, 16);
    if (!m_bFullScreen)
        bottomButtonShowHide(BtnSnapshot, snapshot);
    if (!m_pDisplay)
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_SNAPSHOT, snapshot);
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_BAR_SNAPSHOT, snapshot);
    }
}

// ---- Full screen, keys, size ------------------------------------------------------------------

void LivePanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    showBarParts(!on);
    // Leaving full screen shows what the rights still allow, not every button that was built.
    if (!on)
        applyButtonRights();
}

void LivePanel::placeDisplayWindowContainer()
{
    QHBoxLayout *layout = containerHolder();
    if (!layout)
        return;
    QWidget *top = window();
    const bool fullScreen = m_bFullScreen || (top && top->isFullScreen());
    bool sideHidden = false;
    if (m_pCallback)
        if (QWidget *side = m_pCallback->getSidePanelWidget())
            sideHidden = side->isHidden();
    if (fullScreen)
        layout->setContentsMargins(0, 0, 0, 0);
    else
        layout->setContentsMargins(sideHidden ? 2 : 0, 0, 2, 0);
}

// ---- Initialisation -----------------------------------------------------------------------------

bool LivePanel::Initialize()
{
    CVistaroSurface *surface = nullptr;
    if (!BuildFrame(QMargins(), Qt::Alignment(), lcLivePanel, surface))
        return false;

    connect(&m_timeBarTimer, &QTimer::timeout, this, &LivePanel::slotUpdateTimeBar);
    connect(&m_recInfoTimer, &QTimer::timeout, this, &LivePanel::slotUpdateRecInfo);
    connect(&m_ptzTimer, &QTimer::timeout, this, &LivePanel::slotPtzTimer);
    connect(&m_eventTimer, &QTimer::timeout, this, &LivePanel::slotEventTimer);
    connect(&m_eRecordTimer, &QTimer::timeout, this, &LivePanel::slotERecordTimer);
    connect(&m_fisheyeCtrlTimer, &QTimer::timeout, this, &LivePanel::slotFisheyeCtrlTimer);
    connect(&m_seqTimer, &QTimer::timeout, this, &LivePanel::slotSeqlayoutTimer);

    connectFrame(surface);
    connect(this, &LivePanel::signalTimeJump, this, &LivePanel::slotTimeJump);
    connect(this, &LivePanel::signalUpdateRecInfo, this, &LivePanel::slotUpdateRecInfo);
    connect(this, &LivePanel::signalDXAULogin, this, &LivePanel::slotDXAULogin, Qt::QueuedConnection);
    if (surface)
        connectSurface(surface);

    m_eventTimer.start();
    m_eRecordTimer.start();
    m_seqTimer.start();
    return true;
}

void LivePanel::connectSurface(CVistaroSurface *s)
{
    connect(s, &CVistaroSurface::signalPtzMouseLButtonDown, this, &LivePanel::slotPtzMouseLButtonDown);
    connect(s, &CVistaroSurface::signalPtzMouseMove, this, &LivePanel::slotPtzMouseMove);
    connect(s, &CVistaroSurface::signalPtzMouseLButtonUp, this, &LivePanel::slotPtzMouseLButtonUp);
    connect(s, &CVistaroSurface::signalPtzIrisClose, this, &LivePanel::slotPtzIrisClose);
    connect(s, &CVistaroSurface::signalPtzIrisOpen, this, &LivePanel::slotPtzIrisOpen);
    connect(s, &CVistaroSurface::signalPtzFocusNear, this, &LivePanel::slotPtzFocusNear);
    connect(s, &CVistaroSurface::signalPtzFocusFar, this, &LivePanel::slotPtzFocusFar);
    connect(s, &CVistaroSurface::signalPtzZoomOut, this, &LivePanel::slotPtzZoomOut);
    connect(s, &CVistaroSurface::signalPtzZoomIn, this, &LivePanel::slotPtzZoomIn);
    connect(s, &CVistaroSurface::signalSmartFocus, this, &LivePanel::slotSmartFocus);
    connect(s, &CVistaroSurface::signalAutoFocus, this, &LivePanel::slotAutoFocus);
    connect(s, &CVistaroSurface::signalPtzContextMenu, this, &LivePanel::slotPtzContextMenu);
    connect(s, &CVistaroSurface::signalPtzManage, this, &LivePanel::slotActPtzManage);
    connect(s, &CVistaroSurface::signalInstantPlayback, this, &LivePanel::slotInstantPlayback);
    connect(s, &CVistaroSurface::signalPlayPause, this, &LivePanel::slotPlayPause);
    connect(s, &CVistaroSurface::signalInstPlayContextMenu, this, &LivePanel::slotInstPlayContextMenu);
    connect(s, &CVistaroSurface::signalFastBackwardPlay, this, &LivePanel::slotFastBackwardPlay);
    connect(s, &CVistaroSurface::signalStepBackward, this, &LivePanel::slotStepBackward);
    connect(s, &CVistaroSurface::signalStepForward, this, &LivePanel::slotStepForward);
    connect(s, &CVistaroSurface::signalFastForwardPlay, this, &LivePanel::slotFastForwardPlay);
    connect(s, &CVistaroSurface::signalExport, this, &LivePanel::slotExport);
    connect(s, &CVistaroSurface::signalCloseInstantPlayback, this, &LivePanel::slotCloseInstantPlayback);
    // The tile's instant-playback button is also its way back to live.
    if (m_pDisplay)
        m_pDisplay->SetOnTooltip(DISP_BTN_INSTANT_PLAYBACK, tr("Close Instant Playback"));
    connect(s, &CVistaroSurface::signalTimeJump, this, &LivePanel::slotTimeJump);
    connect(s, &CVistaroSurface::signalTimeJumpWidget, this, &LivePanel::slotTimeJumpWidget);
    connect(s, &CVistaroSurface::signalWiper, this, &LivePanel::slotActWiper);
    connect(s, &CVistaroSurface::signalWasher, this, &LivePanel::slotActWasher);
    connect(s, &CVistaroSurface::signalEmergencyRecord, this, &LivePanel::slotEmergencyRecord);
    connect(s, &CVistaroSurface::signalFisheyePtzMouseMove, this, &LivePanel::slotFisheyePtzMouseMove);
    connect(s, &CVistaroSurface::signalFisheyePtzStart, this, &LivePanel::slotFisheyePtzStart);
    connect(s, &CVistaroSurface::signalFisheyePtzStop, this, &LivePanel::slotFisheyePtzStop);
    connect(s, &CVistaroSurface::signalFisheyePtzZoom, this, &LivePanel::slotFisheyePtzZoom);
    connect(s, &CVistaroSurface::signalCustomLayoutContextMenu, this, &DispPanel::slotCustomLayoutContextMenu);
}

QImage LivePanel::GrabWall()
{
    if (!m_pDisplayWindowContainer || !m_pDisplay)
        return QImage();
    // From the screen the panel's window is on, not the primary one: on a second screen the
    // primary one holds something else at those coordinates.
    return LiveSnapshot::GrabWidgetFromScreen(m_pDisplayWindowContainer, m_pDisplay->GetDevicePixelRatio());
}

void LivePanel::saveWallSnapshot()
{
    const std::optional<bool> result = LiveSnapshot::AskAndSave(
        this, m_pSkin, tr("Save As"), GrabWall(), m_pConfig ? m_pConfig->m_PreferenceData.snapshot_path : QString());
    if (result)
        qCDebug(lcLivePanel, "result = %d", int(*result));
}

// ---- Preferences and login --------------------------------------------------------------------

void LivePanel::slotPreferenceChange()
{
    DispPanel::slotPreferenceChange();
    if (!m_pDisplay)
        return;
    if (IsMicAllowed()) {
        bottomButtonShowHide(BtnMicVolume, !m_bFullScreen);
    } else {
        bottomButtonShowHide(BtnMicVolume, false);
        switchTileMicrophonesOff();
    }
    if (IsAudioAllowed()) {
        bottomButtonShowHide(BtnAudioVolume, !m_bFullScreen);
    } else {
        bottomButtonShowHide(BtnAudioVolume, false);
        switchTileAudioOff();
    }
}

void LivePanel::slotChangeLoginStatus(bool login)
{
    // The hub tells the panels before it lets the sessions go: the tiles are unbound and their
    // streams closed while their sessions still exist, so nothing of the last user's plays or
    // stays drawn behind the login dialog.
    if (login) {
        applyPermition();
    } else {
        CloseStreamAll();
        // The sequence is the last user's favourite: it must not go on showing to the next.
        StopSeqLayout();
    }
}

} // namespace REZEZIVED2
