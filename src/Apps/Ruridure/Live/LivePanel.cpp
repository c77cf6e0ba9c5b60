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

namespace {

struct BottomButtonEntry
{
    int index;
    unsigned int image;
    const char *tooltip;
};

// Left group first, then the right group; the image ids are the skin's button images.
constexpr BottomButtonEntry kLeftButtons[] = {
    {LivePanel::BtnMicVolume, 9, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Mic Volume")},
    {LivePanel::BtnAudioVolume, 11, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Audio Volume")},
    {LivePanel::BtnSnapshot, 13, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Snapshot")},
    {LivePanel::BtnEventSpot, 15, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Event Spot")},
};
constexpr BottomButtonEntry kRightButtons[] = {
    {LivePanel::BtnLayout, 16, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Layout")},
    {LivePanel::BtnFullscreen, 17, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Fullscreen")},
    {LivePanel::BtnDisconnectAll, 18, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Disconnect All")},
};

constexpr int kTooltipMs = 3000;

struct TileTooltip
{
    DisplayButtonType type;
    const char *text;
};

constexpr TileTooltip kTileTooltips[] = {
    {DisplayButtonType(7), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Mic")},
    {DisplayButtonType(8), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Audio")},
    {DisplayButtonType(9), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Snapshot")},
    {DisplayButtonType(10), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Instant Playback")},
    {DisplayButtonType(13), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Ptz")},
    {DisplayButtonType(14), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Image Rotation")},
    {DisplayButtonType(15), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Close Sequence Mode")},
    {DisplayButtonType(16), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Digital Zoom")},
    {DisplayButtonType(17), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Emergency Record")},
    {DisplayButtonType(19), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Zoom In")},
    {DisplayButtonType(20), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Zoom Out")},
    {DisplayButtonType(21), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Iris Close")},
    {DisplayButtonType(22), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Iris Open")},
    {DisplayButtonType(23), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Focus Near")},
    {DisplayButtonType(24), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Focus Far")},
    {DisplayButtonType(25), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Smart Focus")},
    {DisplayButtonType(26), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Auto Focus")},
    {DisplayButtonType(27), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Manage")},
    {DisplayButtonType(28), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Iris Close")},
    {DisplayButtonType(29), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Iris Open")},
    {DisplayButtonType(30), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Focus Near")},
    {DisplayButtonType(31), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Focus Far")},
    {DisplayButtonType(32), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Zoom In")},
    {DisplayButtonType(33), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Zoom out")},
    {DisplayButtonType(34), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Ptz")},
    {DisplayButtonType(37), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Fast Backward Play")},
    {DisplayButtonType(38), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Step Backward")},
    {DisplayButtonType(39), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Play/Pause")},
    {DisplayButtonType(40), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Step Forward")},
    {DisplayButtonType(41), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Fast Forward Play")},
    {DISP_BTN_BAR_MOVE_TIME, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Move Time")},
    {DISP_BTN_BAR_SNAPSHOT, QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Snapshot")},
    {DisplayButtonType(44), QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Export")},
};

QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

} // namespace

LivePanel::LivePanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                     int tabIndex)
    : LivePanel(config, true, parent, container, callback, tabIndex)
{ }

LivePanel::LivePanel(QGlobalConfig *config, bool initialize, QWidget *parent, VxContainer *container,
                     MainFrame_callback *callback, int tabIndex)
    : DispPanel(config, parent, container, callback, tabIndex)
{
    RegisterLivePanel(this);
    // The connect and disconnect requests may travel queued (trees of another window).
    static const bool registered = [] {
        qRegisterMetaType<QList<TySpDeviceInfo>>("QList<TySpDeviceInfo>");
        qRegisterMetaType<QList<TySpDeviceGroupInfo>>("QList<TySpDeviceGroupInfo>");
        return true;
    }();
    Q_UNUSED(registered)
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
    delete m_pButtonMapper;
    m_pButtonMapper = nullptr;
    // The volume pop-ups have no parent.
    delete m_pMicDialog;
    m_pMicDialog = nullptr;
    delete m_pSpeakerDialog;
    m_pSpeakerDialog = nullptr;
    if (m_pDisplay) {
        m_pDisplay->Destroy();
        CVistaro::DestroyVistaro(m_pDisplay);
        m_pDisplay = nullptr;
    }
    // The widgets (monitor, bar, buttons, navigator, layouts, menus) are children of the panel
    // and go with it.
}

// ---- Rights ------------------------------------------------------------------------------------

bool LivePanel::HasRight(quint64 authority, quint64 bit)
{
    return HasAuthority(authority, bit);
}

bool LivePanel::GetLoginAuthority(quint64 &authority)
{
    authority = 0;
    if (!m_pConfig)
        return false;
    const TySpUserInfo user = m_pConfig->GetUserByID(m_pConfig->Get_LoginUser());
    if (!user)
        return false;
    authority = user->authority;
    return true;
}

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
    if (m_pButtonBar)
        m_pButtonBar->setVisible(!on);
    if (m_pPageNavi)
        m_pPageNavi->setVisible(!on);
    for (QOrviaButton *button : m_pBottomButtons)
        if (button)
            button->setVisible(!on);
    // Leaving full screen shows what the rights still allow, not every button that was built.
    if (!on)
        applyButtonRights();
}

void LivePanel::bottomButtonShowHide(int index, bool show)
{
    if (index == BtnPageNavi) {
        if (m_pPageNavi)
            m_pPageNavi->setVisible(show);
        return;
    }
    if (QOrviaButton *button = GetBottomButton(index))
        button->setVisible(show);
}

void LivePanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_pCallback)
        m_pCallback->callFullScreen(false);
    DispPanel::keyPressEvent(event);
}

void LivePanel::resizeEvent(QResizeEvent *event)
{
    placeDisplayWindowContainer();
    DispPanel::resizeEvent(event);
}

void LivePanel::placeDisplayWindowContainer()
{
    if (!m_pDisplayWindowContainer || !m_pDisplayArea)
        return;
    auto *layout = qobject_cast<QHBoxLayout *>(m_pDisplayArea->layout());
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

// ---- The monitor and the button bar -----------------------------------------------------------

bool LivePanel::CreateMonitor()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *monitor = new UI::PixmapWidget(this, QStringLiteral("live panel"));
    monitor->setObjectName(QStringLiteral("live panel"));
    m_pDisplayArea = monitor;
    m_pixMonitor = GetVideoLossImage();
    monitor->setPixmap(&m_pixMonitor, 0);
    monitor->setColors(skinColour(m_pSkin, 9));
    monitor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    monitor->setWindowFlags(monitor->windowFlags() | Qt::FramelessWindowHint);
    monitor->setContentsMargins(0, 0, 0, 0);
    return true;
}

bool LivePanel::CreateMenuButtons()
{
    auto *left = new QHBoxLayout;
    auto *centre = new QHBoxLayout;
    auto *right = new QHBoxLayout;
    m_pButtonBar = new UI::PixmapWidget(this, QStringLiteral("live controls"));
    m_pButtonBar->setObjectName(QStringLiteral("live controls"));
    m_pButtonBar->setColors(skinColour(m_pSkin, 9));
    m_pButtonBar->setFixedHeight(int(m_pSkin ? m_pSkin->get_coordinate_size(4) : 42));
    if (!CreateLeftAlignButtons(left) || !CreateCenterAlignButtons(centre) || !CreateRightAlignButtons(right)) {
        delete left;
        delete centre;
        delete right;
        return false;
    }
    m_pButtonBarLayout->addLayout(left);
    m_pButtonBarLayout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButtonBarLayout->addLayout(centre);
    m_pButtonBarLayout->addSpacerItem(new QSpacerItem(18, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pButtonBarLayout->addLayout(right);
    m_pButtonBarLayout->setSpacing(0);
    m_pButtonBarLayout->setContentsMargins(6, 0, 6, 0);
    return true;
}

bool LivePanel::createBottomButton(const void *entryPointer, QHBoxLayout *layout)
{
    const auto &entry = *static_cast<const BottomButtonEntry *>(entryPointer);
    QOrviaButton *button = CreateOrviaButton(0, QSize(36, 42), QString(), entry.image, eImgType_ButtonImage, this,
                                             QOrviaButton::eBtnAttribute(0));
    if (!button)
        return false;
    m_pBottomButtons[entry.index] = button;
    button->SetTooltip(tr(entry.tooltip), kTooltipMs);
    layout->addWidget(button, 1);
    connect(button, &QOrviaButton::clicked, m_pButtonMapper, qOverload<>(&QSignalMapper::map));
    m_pButtonMapper->setMapping(button, entry.index);
    return true;
}

void LivePanel::setButtonImage(int index, unsigned int image)
{
    SetBarButtonImage(m_pSkin, GetBottomButton(index), image);
}

bool LivePanel::CreateLeftAlignButtons(QHBoxLayout *layout)
{
    for (const BottomButtonEntry &entry : kLeftButtons)
        if (!createBottomButton(&entry, layout))
            return false;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    ShowSharedMuteImages(m_pSkin, GetBottomButton(BtnMicVolume), GetBottomButton(BtnAudioVolume));
    return true;
}

bool LivePanel::CreateCenterAlignButtons(QHBoxLayout *layout)
{
    m_pPageNavi = AddBarPageNavi(this, m_nTileCount, layout, tr("Prev Page"), tr("Next Page"));
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedPrevBtn, this, &LivePanel::slotClickedPrevBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedNextBtn, this, &LivePanel::slotClickedNextBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigCurPageUpdate, this, &LivePanel::slotUpdateCurrentPage);
    return true;
}

bool LivePanel::CreateRightAlignButtons(QHBoxLayout *layout)
{
    for (const BottomButtonEntry &entry : kRightButtons)
        if (!createBottomButton(&entry, layout))
            return false;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return true;
}

QOrviaButton *LivePanel::GetBottomButton(int index) const
{
    if (index < 0 || index >= BottomButtonCount)
        return nullptr;
    return m_pBottomButtons[index];
}

// ---- Initialisation -----------------------------------------------------------------------------

bool LivePanel::Initialize()
{
    setAcceptDrops(true);
    setMouseTracking(true);
    installEventFilter(this);
    InitContextMenu();

    if (!m_pContainer || !m_pContainer->GetSkinEntry())
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    setColors(skinColour(m_pSkin, 9));
    m_nButtonBarMargin = int(m_pSkin->get_coordinate_size(5));

    m_pButtonMapper = new QSignalMapper;
    m_pButtonBarLayout = new QHBoxLayout;
    m_pButtonBarLayout->setContentsMargins(m_nButtonBarMargin, 0, m_nButtonBarMargin, 0);

    if (!CreateMonitor() || !CreateMenuButtons())
        return false;

    m_pButtonBar->setLayout(m_pButtonBarLayout);
    m_pButtonBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pPanelLayout = new QVBoxLayout(this);
    m_pPanelLayout->setObjectName(QStringLiteral("live_layout"));
    m_pPanelLayout->setContentsMargins(0, 0, 0, 0);
    m_pPanelLayout->setSpacing(0);
    m_pPanelLayout->addWidget(m_pDisplayArea);
    m_pPanelLayout->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
    m_pPanelLayout->addWidget(m_pButtonBar);

    CVistaroSurface *surface = BuildDisplaySurface(m_pDisplay, m_nTileCount, m_pDisplayArea, QMargins(),
                                                   m_pDisplayWindowContainer, lcLivePanel);

    UpdateOSDInfo();

    m_pDisplay->SetViewLayout(m_nViewLayout);
    for (const TileTooltip &tooltip : kTileTooltips)
        m_pDisplay->SetTooltip(tooltip.type, tr(tooltip.text));
    m_pDisplay->SetDisconnectMsg(tr("Disconnect"));

    LoadDisplayLayouts(m_pDisplay, m_pConfig, m_pSkin, m_nViewLayout, m_curLayoutItem, m_pPageNavi);

    connect(&m_timeBarTimer, &QTimer::timeout, this, &LivePanel::slotUpdateTimeBar);
    connect(&m_recInfoTimer, &QTimer::timeout, this, &LivePanel::slotUpdateRecInfo);
    connect(&m_ptzTimer, &QTimer::timeout, this, &LivePanel::slotPtzTimer);
    connect(&m_eventTimer, &QTimer::timeout, this, &LivePanel::slotEventTimer);
    connect(&m_eRecordTimer, &QTimer::timeout, this, &LivePanel::slotERecordTimer);
    connect(&m_fisheyeCtrlTimer, &QTimer::timeout, this, &LivePanel::slotFisheyeCtrlTimer);
    connect(&m_seqTimer, &QTimer::timeout, this, &LivePanel::slotSeqlayoutTimer);

    connect(m_pButtonMapper, &QSignalMapper::mappedInt, this, &LivePanel::clicked);
    connect(this, &LivePanel::clicked, this, &LivePanel::slotClickMenuButtons);
    connect(this, &LivePanel::signalNeedConnectDevices, this, &LivePanel::slotNeedConnectDevices);
    connect(this, &LivePanel::signalNeedDisconnectDevices, this, &LivePanel::slotNeedDisconnectDevices);
    connect(this, &LivePanel::signalTimeJump, this, &LivePanel::slotTimeJump);
    connect(this, &LivePanel::signalUpdateRecInfo, this, &LivePanel::slotUpdateRecInfo);
    connect(this, &LivePanel::signalDXAULogin, this, &LivePanel::slotDXAULogin, Qt::QueuedConnection);
    if (m_pConfig)
        connect(m_pConfig, &QGlobalConfig::ChangeLogginStatus, this, &LivePanel::slotChangeLoginStatus);
    // The hub's preference signal already reaches slotPreferenceChange through the base's queued
    // connection; being virtual, that call lands here and runs the base's part first.

    if (surface) {
        connect(this, &DispPanel::signalVideoDrag, surface, &CVistaroSurface::slotVideoDrag);
        connect(this, &DispPanel::signalVideoDrop, surface, &CVistaroSurface::slotVideoDrop);
        connectSurface(surface);
    }

    m_eventTimer.start();
    m_eRecordTimer.start();
    m_seqTimer.start();
    return true;
}

void LivePanel::connectSurface(CVistaroSurface *s)
{
    connect(s, &CVistaroSurface::signalDropEvent, this, &LivePanel::slotDropEvent, Qt::QueuedConnection);
    connect(s, &CVistaroSurface::signalUpdatePage, this, &LivePanel::slotUpdatePage);
    connect(s, &CVistaroSurface::signalDisconnect, this, &LivePanel::slotDisconnect);
    connect(s, &CVistaroSurface::signalKeyPress, this, &LivePanel::slotKeyPress);
    connect(s, &CVistaroSurface::signalContextMenu, this, &LivePanel::slotContextMenu);
    connect(s, &CVistaroSurface::signalSnapshot, this, &LivePanel::slotActSnapShot);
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
    connect(s, &CVistaroSurface::signalDigitalZoomContextMenu, this, &LivePanel::slotDigitalZoomContextMenu);
    connect(s, &CVistaroSurface::signalRotContextMenu, this, &LivePanel::slotRotContextMenu);
    connect(s, &CVistaroSurface::signalFastBackwardPlay, this, &LivePanel::slotFastBackwardPlay);
    connect(s, &CVistaroSurface::signalStepBackward, this, &LivePanel::slotStepBackward);
    connect(s, &CVistaroSurface::signalStepForward, this, &LivePanel::slotStepForward);
    connect(s, &CVistaroSurface::signalFastForwardPlay, this, &LivePanel::slotFastForwardPlay);
    connect(s, &CVistaroSurface::signalExport, this, &LivePanel::slotExport);
    connect(s, &CVistaroSurface::signalCloseInstantPlayback, this, &LivePanel::slotCloseInstantPlayback);
    connect(s, &CVistaroSurface::signalTimeJump, this, &LivePanel::slotTimeJump);
    connect(s, &CVistaroSurface::signalTimeJumpWidget, this, &LivePanel::slotTimeJumpWidget);
    connect(s, &CVistaroSurface::signalAudio, this, &LivePanel::slotActAudio);
    connect(s, &CVistaroSurface::signalMic, this, &LivePanel::slotActMicrophone);
    connect(s, &CVistaroSurface::signalWiper, this, &LivePanel::slotActWiper);
    connect(s, &CVistaroSurface::signalWasher, this, &LivePanel::slotActWasher);
    connect(s, &CVistaroSurface::signalExchangeChannel, this, &LivePanel::slotExchangeChannel);
    connect(s, &CVistaroSurface::signalEmergencyRecord, this, &LivePanel::slotEmergencyRecord);
    connect(s, &CVistaroSurface::signalExitRotation, this, &LivePanel::slotExitRotation);
    connect(s, &CVistaroSurface::signalFisheyePtzMouseMove, this, &LivePanel::slotFisheyePtzMouseMove);
    connect(s, &CVistaroSurface::signalFisheyePtzStart, this, &LivePanel::slotFisheyePtzStart);
    connect(s, &CVistaroSurface::signalFisheyePtzStop, this, &LivePanel::slotFisheyePtzStop);
    connect(s, &CVistaroSurface::signalFisheyePtzZoom, this, &LivePanel::slotFisheyePtzZoom);
    connect(s, &CVistaroSurface::signalChannelSelect, this, &LivePanel::slotChangeSelectChannel);
    connect(s, &CVistaroSurface::signalVideoDropOtherPanel, this, &LivePanel::slotVideoDropOtherPanel);
    connect(s, &CVistaroSurface::signalCustomLayoutContextMenu, this, &DispPanel::slotCustomLayoutContextMenu);
}

// ---- Pages ------------------------------------------------------------------------------------

int LivePanel::currentPage()
{
    return m_pPageNavi ? m_pPageNavi->CurrentPage() : 0;
}

void LivePanel::currentPage(int page)
{
    if (m_pPageNavi)
        m_pPageNavi->SetCurrentPage(page);
}

void LivePanel::UpdateDeviceTitle(int tile, QString title)
{
    if (!m_pDisplay)
        return;
    m_pDisplay->SetCaption(tile, title);
    // What the tile shows, read back from the display.
    qCDebug(lcLivePanel) << "caption" << tile << m_pDisplay->GetCaption(tile);
}

void LivePanel::movePage(bool next)
{
    if (!m_pPageNavi || !m_pDisplay)
        return;
    if (next)
        m_pPageNavi->SetNextPage();
    else
        m_pPageNavi->SetPrevPage();
    relayPage();
}

// ---- Menu buttons -----------------------------------------------------------------------------

void LivePanel::slotClickMenuButtons(int index)
{
    switch (index) {
    case BtnMicVolume:
    case BtnAudioVolume:
        openVolumeDialog(index == BtnAudioVolume);
        break;
    case BtnSnapshot:
        saveWallSnapshot();
        break;
    case BtnEventSpot:
        if (m_pDisplay) {
            const int selected = m_pDisplay->GetSelect();
            SetEventChannel(selected, !IsEnableEventChannel(selected));
        }
        break;
    case BtnLayout:
        CreateSelectChView(0);
        break;
    case BtnFullscreen:
        if (m_pContainer && m_pCallback)
            m_pCallback->callFullScreen(true);
        break;
    case BtnDisconnectAll:
        CloseStreamAll();
        StopSeqLayout();
        break;
    case BtnPrevPage:
        movePage(false);
        break;
    case BtnNextPage:
        movePage(true);
        break;
    default:
        break;
    }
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
    const QImage image = GrabWall();
    const QString folder
        = LiveSnapshot::SnapshotFolder(m_pConfig ? m_pConfig->m_PreferenceData.snapshot_path : QString());
    const QString proposed = LiveSnapshot::ProposedPath(folder, QString(), QDateTime::currentDateTime());
    const QString chosen = LiveSnapshot::AskSaveName(this, tr("Save As"), proposed, LiveSnapshot::FileFilter());
    if (chosen.isEmpty())
        return;
    const bool result = LiveSnapshot::SaveImage(image, chosen);
    qCDebug(lcLivePanel, "result = %d", int(result));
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
        for (int tile = 0; tile < m_nTileCount; ++tile) {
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
    }
    if (IsAudioAllowed()) {
        bottomButtonShowHide(BtnAudioVolume, !m_bFullScreen);
    } else {
        bottomButtonShowHide(BtnAudioVolume, false);
        for (int tile = 0; tile < m_nTileCount; ++tile)
            if (!GetDeviceID(tile).isEmpty())
                m_pDisplay->SetEnableAudio(tile, false);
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
