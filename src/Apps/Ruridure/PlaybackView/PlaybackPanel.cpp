// The playback panel's construction: control bar, control area, splitter, display surface, the
// user's rights, clearing every tile, and the order of destruction.
#include "PlaybackPanel.h"
#include "Policy/Authority.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "MainFrame/DisplaySurface.h"
#include "MainFrame/MainFrameCallback.h"
#include "Playback/PBManage.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Playback/ZUDCustomSlider.h"
#include "PlaybackControls/PlayBackCtrlWidget.h"
#include "PlaybackControls/ZUDPlayBackFuncWidget.h"
#include "Session/XDIManage.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxMenu.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QSignalMapper>
#include <QSplitter>
#include <QVBoxLayout>

// Builds the playback panel and takes it down again. Initialize creates the control manager first,
// then the widgets, then the display surface, and connects signals last, when the objects they
// join exist. A button made by makeButton reports through one signal mapper, which turns the click
// into a button index for a single slot. Rights decide afterwards which buttons show, or whether
// the panel stays at all. Tiles are emptied through clearTile, and the destructor reuses that path
// before it deletes the objects in a fixed order.
Q_LOGGING_CATEGORY(lcPlaybackPanel, "ruridure.playbackview.panel", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// How long a button's tooltip stays up, in milliseconds.
constexpr int kTooltipMs = 3000;
// Rights are single bits of the user's authority value: 32 is bit 5 and 16 is bit 4, so one value
// can hold both (48). HasRight tests one of them at a time.
constexpr quint64 kRightPlayback = 32;
constexpr quint64 kRightSnapshot = 16;

// Returns the colour by value. A missing skin or an unknown id gives an invalid QColor, so callers
// need no null check of their own.
QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

// Makes the two list types known to Qt's meta-object system under these names. A queued connection
// has to copy its arguments into an event and can do that just for registered types, so both
// constructors call this before any signal is connected.
void RegisterListTypes()
{
    // A function-local static is initialised once, on the first call, even if threads race for it;
    // later panels pass through without registering again.
    static const bool registered = [] {
        qRegisterMetaType<QList<TySpDeviceInfo>>("QList<TySpDeviceInfo>");
        qRegisterMetaType<QList<TySpDeviceGroupInfo>>("QList<TySpDeviceGroupInfo>");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

// The full constructor: the panel is built and the rights are applied before it returns. The
// rights come second because they hide buttons and tile controls that Initialize has to create
// first.
PlaybackPanel::PlaybackPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container,
                             MainFrame_callback *callback, int tabIndex)
    : DispPanel(config, parent, container, callback, tabIndex)
{
    RegisterListTypes();
    // The interval is in milliseconds, about 33 ticks a second while the timer runs. It is set
    // here but not started.
    m_FisheyeCtrlTimer.setInterval(30);
    Initialize();
    applyPermition();
}

// Does just the preparation that needs no widgets. Neither Initialize nor applyPermition has run
// when this constructor returns, so the manager, the buttons and the display do not exist until
// Initialize is called.
PlaybackPanel::PlaybackPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container,
                             MainFrame_callback *callback, int tabIndex, DeferInitialize)
    : DispPanel(config, parent, container, callback, tabIndex)
{
    RegisterListTypes();
    m_FisheyeCtrlTimer.setInterval(30);
}

// Needs m_pSkin, so Initialize calls it after the skin is set.
int PlaybackPanel::controlBarTopMargin() const
{
    // 4 pixels above the 42-pixel buttons would push them 2 pixels past the 44-pixel bar's lower
    // edge, where they were cut: the margin is what the bar leaves, at most 4.
    const int barRoom = int(m_pSkin->get_coordinate_size(4)) - 42;
    // With a 44-pixel bar the room is 2 and the margin is 2; with 50 the room is 8 and is capped
    // at 4; with 40 the room is -2 and becomes 0, because a negative margin would pull the buttons
    // above the bar.
    return qBound(0, barRoom, 4);
}

// Works on a half-built panel as well: deleting a null pointer does nothing, and the manager and
// the display are tested before use. Each pointer is cleared once its object is gone, so a call
// that arrives later in the teardown meets null instead of a dead object.
PlaybackPanel::~PlaybackPanel()
{
    // Set before anything else because disconnectAll below reads it and then leaves the play
    // button's picture alone.
    m_bDestroying = true;
    // At the program's end the skin is unloaded before the panels go: nothing here may draw with it.
    m_pSkin = nullptr;
    if (m_pPBCtrlManager)
        m_pPBCtrlManager->m_skin = nullptr;
    slotActCancelLayout();
    m_FisheyeCtrlTimer.stop();
    // Runs while the manager and the display both still exist: it has the manager disconnect its
    // devices and then takes the decoder off each occupied tile. Moved further down, it would find
    // one or both of them gone.
    disconnectAll();
    if (m_pPBCtrlManager)
        m_pPBCtrlManager->uninitialize();
    delete m_pSpeakerDialog;
    m_pSpeakerDialog = nullptr;
    // The time line and the buttons go before the display object: none of them draws through it.
    // They go before the control manager too: the time line's scene reads its bookmarks as it goes.
    delete m_pSplitter;
    m_pSplitter = nullptr;
    // These widgets were children of the splitter and were deleted with it, so the pointers are
    // just cleared; deleting them here would free them twice.
    m_pDisplayHost = nullptr;
    m_pPBCtrlWidget = nullptr;
    m_pCtrlArea = nullptr;
    delete m_pPBCtrlManager;
    m_pPBCtrlManager = nullptr;
    // The mapper is a child of the panel and would go with it anyway; deleting it here, after the
    // splitter has taken the buttons, fixes the moment.
    delete m_pButtonMapper;
    m_pButtonMapper = nullptr;
    if (m_pDisplay) {
        m_pDisplay->Destroy();
        CVistaro::DestroyVistaro(m_pDisplay);
        m_pDisplay = nullptr;
    }
    qCDebug(lcPlaybackPanel) << "destory pb panel!!!";
}

// Returns null for an index outside 0 to MenuButtonCount - 1, and callers test the result before
// they use the button.
QOrviaButton *PlaybackPanel::GetMenuButton(int index) const
{
    return index >= 0 && index < MenuButtonCount ? m_pMenuButtons[index] : nullptr;
}

QWidget *PlaybackPanel::GetDisplayHost() const
{
    return m_pDisplayHost;
}

QWidget *PlaybackPanel::videoPane()
{
    return m_pDisplayHost;
}

// Returns false at the first part that cannot be made and leaves the parts already made in place
// for the destructor. The order matters: the manager is handed to the control widget, the skin
// supplies sizes and colours for the widgets, the mapper must exist before makeButton uses it, and
// the connections at the end dereference widgets made above.
bool PlaybackPanel::Initialize()
{
    delete m_pPBCtrlManager;
    m_pPBCtrlManager = new ZUDPlayBackCtrlManager;
    m_pPBCtrlManager->setGlobalConfig(m_pConfig);
    m_pPBCtrlManager->m_ownerWidget = this;
    // Playback time carries the recorder's wall clock labelled as UTC.
    QDateTime now = QDateTime::currentDateTime();
    // Keeps the digits and changes the label. At 14:30 in a zone nine hours ahead of UTC the value
    // becomes 14:30 UTC, not 05:30 UTC, so the seconds passed to the manager count the wall clock.
    // Converting with toUTC would shift the time line by the zone's offset.
    now = QDateTime(now.date(), now.time(), Qt::UTC);
    const QDateTime start = now.addDays(180);
    qCDebug(lcPlaybackPanel) << "time line" << start << now;
    m_pPBCtrlManager->initialize(start.toSecsSinceEpoch(), now.toSecsSinceEpoch());
    if (CPBManage *engine = m_pPBCtrlManager->getPBManagePtr())
        engine->SetDisplayControl(this);

    setAcceptDrops(true);
    installEventFilter(this);
    InitContextMenu();

    // Everything from here on takes its sizes, fonts or colours from the skin, so without a
    // container or a skin no widget is built. The manager already exists by then.
    if (!m_pContainer || !m_pContainer->GetSkinEntry())
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    m_pPBCtrlManager->m_skin = m_pSkin;
    setColors(skinColour(m_pSkin, 9));
    m_nButtonSpacing = m_pSkin->get_coordinate_size(5);

    // Created before CreateMenuButtons, because makeButton connects each button to it and stores
    // the button's index in it.
    m_pButtonMapper = new QSignalMapper(this);
    m_pToolBarLayout = new QHBoxLayout;
    m_pToolBarLayout->setContentsMargins(int(m_nButtonSpacing), controlBarTopMargin(), int(m_nButtonSpacing), 0);
    // Evaluated left to right and stopped at the first failure. CreateMonitor makes the display
    // host that videoPane returns further down, and CreateMenuButtons adds its rows to the tool
    // bar layout created just above.
    if (!CreateMonitor() || !CreateSidePanes() || !CreateMenuButtons())
        return false;
    initPlaybackStepMenu();
    // The layout had no parent until now. Setting it gives it to the tool bar and makes the
    // widgets in its rows the tool bar's children, so they are deleted with the tool bar.
    m_pToolBar->setLayout(m_pToolBarLayout);
    m_pToolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_pPBCtrlWidget = new PlayBackCtrlWidget(m_pPBCtrlManager, m_pSkin, this);
    if (ZUDPlayBackFuncWidget *bar = m_pPBCtrlWidget->getPBFuncWidget())
        connect(this, &PlaybackPanel::showExportStatus, bar, &ZUDPlayBackFuncWidget::showExportStatus);
    m_pPBCtrlWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_pCtrlArea = new UI::PixmapWidget(this, QStringLiteral("playback controls"));
    m_pCtrlArea->setObjectName(QStringLiteral("playback control area"));
    m_pCtrlArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *areaLayout = new QVBoxLayout(m_pCtrlArea);
    areaLayout->setAlignment(Qt::AlignTop);
    areaLayout->setSpacing(0);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(m_pToolBar);
    areaLayout->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pPBCtrlWidget);
    row->addSpacing(3);
    areaLayout->addLayout(row);

    QWidget *upperPane = videoPane();
    // Adding a widget to the splitter also makes the splitter its parent, which is why the
    // destructor can delete the splitter alone. The positions are 0 for the video, 1 for the line
    // and 2 for the control area; the calls for 0 and 2 stop the user from dragging either pane
    // down to nothing.
    if (!m_pSplitter) {
        m_pSplitter = new QSplitter(Qt::Vertical, this);
        m_pSplitter->setContentsMargins(0, 0, 0, 0);
        m_pSplitter->setHandleWidth(1);
        m_pSplitter->addWidget(upperPane);
        m_pSplitter->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
        m_pSplitter->addWidget(m_pCtrlArea);
        m_pSplitter->setCollapsible(0, false);
        m_pSplitter->setCollapsible(2, false);
    }
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setObjectName(QStringLiteral("Playback_layout"));
    m_pMainLayout->setContentsMargins(0, 0, 1, 1);
    m_pMainLayout->setAlignment(Qt::AlignTop);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->addWidget(m_pSplitter);

    CVistaroSurface *surface = BuildDisplaySurface(m_pDisplay, m_nTileCount, m_pDisplayHost, QMargins(),
                                                   m_pDisplayWindowContainer, lcPlaybackPanel);
    if (!surface)
        qCDebug(lcPlaybackPanel) << "the display surface was not created";
    // The tiles show recordings: their clock is the time each picture was recorded, the time the
    // date label and the time line show, not the time of day.
    if (m_pDisplay)
        m_pDisplay->ShowPictureTime(true);
    UpdateOSDInfo();
    if (m_pDisplayWindowContainer) {
        m_pDisplayWindowContainer->setObjectName(QStringLiteral("DisplayWindowContainer"));
        m_pDisplayWindowContainer->setAcceptDrops(true);
    }
    SetDisplayArea(m_pDisplayHost);
    m_pDisplay->SetViewLayout(m_nViewLayout);
    SetTileTooltips(m_pDisplay, 27);
    LoadDisplayLayouts(m_pDisplay, m_pConfig, m_pSkin, m_nViewLayout, m_curLayoutItem, m_pPageNavi);

    // The route of a button click: the button triggers the mapper, the mapper emits the stored
    // index, the panel's own clicked signal passes it on, and slotClickMenuButtons receives it.
    // Emitting clicked with an index therefore has the same effect as pressing that button.
    connect(m_pButtonMapper, &QSignalMapper::mappedInt, this, &PlaybackPanel::clicked);
    connect(this, &PlaybackPanel::clicked, this, &PlaybackPanel::slotClickMenuButtons);
    // The slot is overloaded, so its address has to be picked by the full argument list.
    connect(this, &PlaybackPanel::signalNeedConnectDevices, this,
            qOverload<const QList<TySpDeviceGroupInfo> &, const QList<TySpDeviceInfo> &, int>(
                &PlaybackPanel::slotNeedConnectDevice));
    connect(this, &PlaybackPanel::signalNeedDisconnectDevices, this, &PlaybackPanel::slotNeedDisconnectDevices);
    if (surface) {
        // Queued, as is the drop below: the slot runs from the event loop after the surface has
        // returned from its own handler, so the panel does not change tiles in the middle of that
        // handler.
        connect(surface, &CVistaroSurface::signalChannelSelect, this, &PlaybackPanel::slotChangeSelectChannel,
                Qt::QueuedConnection);
        connect(surface, &CVistaroSurface::signalContextMenu, this, &PlaybackPanel::slotContextMenu);
        connect(surface, &CVistaroSurface::signalDropEvent, this, &PlaybackPanel::slotDropEvent, Qt::QueuedConnection);
        connect(surface, &CVistaroSurface::signalUpdatePage, this, &PlaybackPanel::slotUpdatePage);
        connect(surface, &CVistaroSurface::signalDisconnect, this, &PlaybackPanel::slotDisconnect);
        connect(surface, &CVistaroSurface::signalKeyPress, this, &PlaybackPanel::slotKeyPress);
        connect(surface, &CVistaroSurface::signalDigitalZoomContextMenu, this,
                &PlaybackPanel::slotDigitalZoomContextMenu);
        connect(surface, &CVistaroSurface::signalRotContextMenu, this, &PlaybackPanel::slotRotContextMenu);
        connect(surface, &CVistaroSurface::signalAudio, this, &PlaybackPanel::slotActAudio);
        connect(surface, &CVistaroSurface::signalCustomLayoutContextMenu, this,
                &DispPanel::slotCustomLayoutContextMenu);
        connect(surface, &CVistaroSurface::signalVideoDropOtherPanel, this, &PlaybackPanel::slotVideoDropOtherPanel);
        // This pair runs the other way, from the panel to the surface.
        connect(this, &DispPanel::signalVideoDrag, surface, &CVistaroSurface::slotVideoDrag);
        connect(this, &DispPanel::signalVideoDrop, surface, &CVistaroSurface::slotVideoDrop);
        connect(surface, &CVistaroSurface::signalSnapshot, this, &PlaybackPanel::slotActSnapShot);
        connect(surface, &CVistaroSurface::signalExchangeChannel, this, &PlaybackPanel::slotExchangeChannel);
        connect(surface, &CVistaroSurface::signalExitRotation, this, &DispPanel::slotExitRotation);
        connect(surface, &CVistaroSurface::signalFisheyePtzMouseMove, this, &PlaybackPanel::slotFisheyePtzMouseMove);
        connect(surface, &CVistaroSurface::signalFisheyePtzStart, this, &PlaybackPanel::slotFisheyePtzStart);
        connect(surface, &CVistaroSurface::signalFisheyePtzStop, this, &PlaybackPanel::slotFisheyePtzStop);
        connect(surface, &CVistaroSurface::signalFisheyePtzZoom, this, &PlaybackPanel::slotFisheyePtzZoom);
    }
    connect(&m_FisheyeCtrlTimer, &QTimer::timeout, this, &PlaybackPanel::slotFisheyeCtrlTimer);
    if (m_pConfig)
        connect(m_pConfig, &QGlobalConfig::ChangeLogginStatus, this, &PlaybackPanel::slotChangeLoginStatus);
    // The hub's preference signal reaches slotPreferenceChange through the base's queued connection.
    connect(m_pPBCtrlManager, &ZUDPlayBackCtrlManager::signalDstControlShow, this, &PlaybackPanel::slotDstControlShow);
    connect(m_pPBCtrlManager, &ZUDPlayBackCtrlManager::signalDXAULogin, this, &PlaybackPanel::slotDXAULogin,
            Qt::QueuedConnection);
    connect(m_pCtrlArea, &UI::PixmapWidget::signalResizeEvent, this, &PlaybackPanel::slotDisplayWidgetSizeChange);
    connect(m_pPBCtrlWidget, &PlayBackCtrlWidget::widgetHeightChange, this,
            &PlaybackPanel::slotPlaybackCtrlWidgetSizeChange);
    // Queued so that the slot runs after the splitter has finished its own handling of the move.
    connect(m_pSplitter, &QSplitter::splitterMoved, this, &PlaybackPanel::slotSplitterMoved, Qt::QueuedConnection);
    // Connected after the slider's range was set in createCentreGroup, so that set-up cannot reach
    // the slot. Value changes and the release of the thumb arrive at two separate slots.
    connect(m_pSpeedSlider, &QSlider::valueChanged, this, &PlaybackPanel::slotPlaybackSpeedSliderValueChange);
    connect(m_pSpeedSlider, &ZUDCustomSlider::SliderThumbMouseRelease, this,
            &PlaybackPanel::slotPlaybackSpeedSliderMouseRelease);
    connect(m_pStepLabel, &UI::QPxLabel::clicked, this, &PlaybackPanel::slotTimeJumpSetup);
    // This button is also registered with the mapper by makeButton, so one click reaches both
    // slotTimeJumpSetup and slotClickMenuButtons. A click on the step label reaches
    // slotTimeJumpSetup as well.
    connect(m_pMenuButtons[BtnStepChange], &QOrviaButton::clicked, this, &PlaybackPanel::slotTimeJumpSetup);
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedPrevBtn, this, &PlaybackPanel::slotClickedPrevBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedNextBtn, this, &PlaybackPanel::slotClickedNextBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigCurPageUpdate, this, &PlaybackPanel::slotUpdateCurrentPage);
    connectPanelSignals();
    return true;
}

// Makes the host widget that the display surface is later built in.
bool PlaybackPanel::CreateMonitor()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pDisplayHost = new UI::PixmapWidget(this, QStringLiteral("playback panel"));
    m_pDisplayHost->setObjectName(QStringLiteral("playback panel"));
    // The picture is kept in a member because the host is given its address; a local pixmap would
    // be gone when this method returns.
    m_pixVideoLoss = GetVideoLossImage();
    m_pDisplayHost->setPixmap(&m_pixVideoLoss, 0);
    m_pDisplayHost->setColors(skinColour(m_pSkin, 9));
    m_pDisplayHost->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return true;
}

// Creates a button, files it under its index and connects it to the mapper. On failure it returns
// null and leaves the index's slot as it was. The tooltip is the untranslated literal, which the
// callers mark with QT_TR_NOOP so that tr can find its translation here.
QOrviaButton *PlaybackPanel::makeButton(int index, unsigned int image, int kind, QSize size, const char *tooltip)
{
    QOrviaButton *button
        = CreateOrviaButton(kind, size, QString(), image, eImgType_ButtonImage, this, QOrviaButton::eBtnAttribute(0));
    if (!button)
        return nullptr;
    m_pMenuButtons[index] = button;
    button->SetTooltip(tr(tooltip), kTooltipMs);
    // The overload without arguments identifies the button as the sender of the signal, so the
    // mapping set on the next line is all the mapper needs.
    connect(button, &QOrviaButton::clicked, m_pButtonMapper, qOverload<>(&QSignalMapper::map));
    m_pButtonMapper->setMapping(button, index);
    return button;
}

// Fills three rows and adds them to the tool bar in the order left, centre, right, although the
// right one is filled before the centre.
bool PlaybackPanel::CreateMenuButtons()
{
    auto *left = new QHBoxLayout;
    auto *right = new QHBoxLayout;
    auto *centre = new QHBoxLayout;
    m_pToolBar = new UI::PixmapWidget(this, QStringLiteral("playback controls"));
    m_pToolBar->setObjectName(QStringLiteral("playback controls"));
    m_pToolBar->setColors(skinColour(m_pSkin, 9));
    m_pToolBar->setFixedHeight(int(m_pSkin->get_coordinate_size(4)));
    shapeControlBarRows(left, right, centre);
    if (!createLeftGroup(left) || !createRightGroup(right) || !createCentreGroup(centre)) {
        // The rows have no parent until addLayout below, so nothing else would free them. Deleting
        // a layout does not delete the widgets in it; buttons already made remain with their
        // parent.
        delete left;
        delete right;
        delete centre;
        return false;
    }
    m_pToolBarLayout->setSpacing(0);
    m_pToolBarLayout->addLayout(left);
    m_pToolBarLayout->addLayout(centre);
    m_pToolBarLayout->addLayout(right);
    return true;
}

bool PlaybackPanel::createLeftGroup(QHBoxLayout *row)
{
    struct Entry
    {
        unsigned int image;
        int index;
        const char *tooltip;
    };
    static const Entry entries[] = {{11, BtnSound, QT_TR_NOOP("Sound")},
                                    {13, BtnSnapshot, QT_TR_NOOP("Snapshot")},
                                    {54, BtnExportStatus, QT_TR_NOOP("Export Status")}};
    // All images are checked before the first button is made, so a missing one fails the group
    // without leaving some of its buttons behind.
    for (const Entry &entry : entries)
        if (!m_pSkin->get_button_image(entry.image))
            return false;
    for (const Entry &entry : entries) {
        QOrviaButton *button = makeButton(entry.index, entry.image, 0, QSize(36, 42), entry.tooltip);
        if (!button)
            return false;
        row->setSpacing(int(m_nButtonSpacing));
        row->addWidget(button, 1);
    }
    m_pDstCheckBox = CreateOrviaCheckBox(1, tr("USE DST"), 15, this);
    row->addWidget(m_pDstCheckBox, 0);
    if (m_pDstCheckBox)
        m_pDstCheckBox->hide();
    // The expanding spacer takes the spare width and keeps the buttons at the left edge. The right
    // group starts with one for the opposite effect.
    row->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bool muted = false;
    {
        // The flag is copied under its lock, and the lock is released at the closing brace, so no
        // widget work happens while it is held.
        QMutexLocker locker(&m_mtMicSpeaker);
        muted = m_bSpeakerMute;
    }
    // The sound button was made with image 11; a speaker that is already muted needs image 12 from
    // the start.
    if (muted)
        setButtonImage(BtnSound, 12);
    return true;
}

bool PlaybackPanel::createRightGroup(QHBoxLayout *row)
{
    row->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pPageNavi = new QOrviaPageNavi(this, m_nTileCount);
    if (QOrviaButton *previous = m_pPageNavi->GetPrevButton())
        previous->SetTooltip(tr("Prev Page"), kTooltipMs);
    if (QOrviaButton *next = m_pPageNavi->GetNextButton())
        next->SetTooltip(tr("Next Page"), kTooltipMs);
    auto *naviRow = new QHBoxLayout;
    naviRow->setSpacing(0);
    naviRow->addWidget(m_pPageNavi);
    row->addLayout(naviRow);
    struct Entry
    {
        unsigned int image;
        int index;
        const char *tooltip;
    };
    static const Entry entries[] = {{16, BtnLayout, QT_TR_NOOP("Layout")},
                                    {17, BtnFullscreen, QT_TR_NOOP("Fullscreen")},
                                    {18, BtnDisconnectAll, QT_TR_NOOP("Disconnect All")}};
    for (const Entry &entry : entries) {
        QOrviaButton *button = makeButton(entry.index, entry.image, 0, QSize(36, 42), entry.tooltip);
        if (!button)
            return false;
        row->setSpacing(int(m_nButtonSpacing));
        row->addWidget(button, 1);
    }
    return true;
}

// Builds two blocks side by side: the transport buttons above the speed slider, and the step bar.
// A button that cannot be made fails the group, while a missing slider thumb, font or background
// is tolerated.
bool PlaybackPanel::createCentreGroup(QHBoxLayout *group)
{
    auto *transport = new UI::PixmapWidget(this, QStringLiteral("PB_BTN_CTRL_BG_BAR"));
    transport->setColors(skinColour(m_pSkin, 9));
    // The width is shared out by fixed gaps. In the upper row 25 + 5 x 8 + 17 = 82 pixels are
    // spacing, which leaves 130 for five buttons. In the lower row 32 + 148 + 10 = 190 leaves 22
    // for the speed label. A wider button, slider or gap has to be balanced here.
    transport->setFixedSize(212, 35);
    auto *rows = new QVBoxLayout(transport);
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);

    auto *first = new QHBoxLayout;
    first->setSpacing(0);
    first->addSpacing(25);
    struct Entry
    {
        unsigned int image;
        int index;
        const char *tooltip;
    };
    static const Entry transportEntries[] = {{56, BtnMoveFirst, QT_TR_NOOP("Move first")},
                                             {57, BtnFastRewind, QT_TR_NOOP("Fast rewind")},
                                             {58, BtnPlay, QT_TR_NOOP("play")},
                                             {60, BtnFastForward, QT_TR_NOOP("Fast forward")},
                                             {61, BtnMoveLast, QT_TR_NOOP("Move last")}};
    for (const Entry &entry : transportEntries) {
        QOrviaButton *button = makeButton(entry.index, entry.image, 8, QSize(), entry.tooltip);
        if (!button)
            return false;
        first->addWidget(button);
        first->addSpacing(8);
    }
    first->addSpacing(17);
    rows->addLayout(first);

    GUI_SKIN::ButtonImages *thumb = m_pSkin->get_button_image(62);
    m_pSpeedSlider = thumb
        ? new ZUDCustomSlider(thumb->normal, thumb->pressed, thumb->over, thumb->disabled, QColor(0, 0, 0, 0),
                              QColor(27, 52, 72, 255), nullptr)
        : new ZUDCustomSlider(nullptr, nullptr, nullptr, nullptr, QColor(0, 0, 0, 0), QColor(27, 52, 72, 255), nullptr);
    m_pSpeedSlider->setOrientation(Qt::Horizontal);
    m_pSpeedSlider->setFixedSize(148, 15);
    m_pSpeedSlider->setContentsMargins(0, 0, 0, 0);
    // Eleven whole positions with zero in the middle. A new slider stands at 0, which agrees with
    // the label's first text, 0x.
    m_pSpeedSlider->setRange(-5, 5);
    m_pSpeedSlider->setPageStep(1);
    m_pSpeedLabel = new QLabel(QStringLiteral("0x"));
    if (QFont *font = m_pSkin->get_font(18))
        m_pSpeedLabel->setFont(*font);
    QPalette palette = m_pSpeedLabel->palette();
    palette.setColor(QPalette::Base, QColor(12, 23, 34, 255));
    palette.setColor(QPalette::WindowText, QColor(157, 171, 188, 255));
    m_pSpeedLabel->setPalette(palette);
    m_pSpeedLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *second = new QHBoxLayout;
    second->setSpacing(0);
    second->setContentsMargins(0, 0, 0, 0);
    second->addSpacing(32);
    second->addWidget(m_pSpeedSlider);
    second->addSpacing(10);
    second->addWidget(m_pSpeedLabel);
    rows->addLayout(second);

    group->addWidget(transport);
    group->addSpacing(22);

    m_pStepBar = new UI::PixmapWidget(this, QStringLiteral("PB_BTN_CTRL_BG_BAR"));
    // Three buttons of 28 pixels take 84 of the 136, which leaves 52 for the step label; a longer
    // text needs a wider bar.
    m_pStepBar->setFixedSize(136, 28);
    if (GUI_SKIN::PixmapImages *background = m_pSkin->get_pixmap_image(18))
        m_pStepBar->setPixmap(background->image, 1);
    m_pStepBarLayout = new QHBoxLayout(m_pStepBar);
    m_pStepBarLayout->setContentsMargins(0, 0, 0, 0);
    m_pStepBarLayout->setSpacing(0);
    QOrviaButton *back = makeButton(BtnStepBackward, 63, 8, QSize(28, 28), QT_TR_NOOP("Step Backward"));
    if (!back)
        return false;
    m_pStepBarLayout->addWidget(back);
    m_pStepLabel = new UI::QPxLabel(QString());
    m_pStepLabel->setAlignment(Qt::AlignCenter);
    m_pStepLabel->setTextColor(QColor(157, 171, 188, 255));
    if (QFont *font = m_pSkin->get_font(17))
        m_pStepLabel->setFont(*font);
    m_pStepBarLayout->addWidget(m_pStepLabel);
    QOrviaButton *change = makeButton(BtnStepChange, 64, 8, QSize(28, 28), QT_TR_NOOP("Step change"));
    if (!change)
        return false;
    m_pStepBarLayout->addWidget(change);
    QOrviaButton *forward = makeButton(BtnStepForward, 65, 8, QSize(28, 28), QT_TR_NOOP("Step Forward"));
    if (!forward)
        return false;
    m_pStepBarLayout->addWidget(forward);
    group->addWidget(m_pStepBar);
    return true;
}

// Swaps a button's pictures while the program runs. It does nothing visible when the button or the
// image set is missing, which includes the teardown, when the skin pointer is already null.
void PlaybackPanel::setButtonImage(int index, unsigned int image)
{
    QOrviaButton *button = GetMenuButton(index);
    GUI_SKIN::ButtonImages *images = m_pSkin ? m_pSkin->get_button_image(image) : nullptr;
    // The number is recorded before the checks below, so for these two buttons it holds the image
    // last asked for, even if it could not be shown.
    if (index == BtnSound)
        m_nSoundImage = image;
    if (index == BtnPlay)
        m_nPlayImage = image;
    if (!button || !images)
        return;
    // The geometry is saved and put back so that the button keeps its place and size whatever
    // SetImage does to them.
    const QRect geometry = button->geometry();
    button->SetImage(images->normal, images->over, images->pressed, images->selected, images->disabled);
    button->setGeometry(geometry);
}

// Looks the login user up on each call, so a change of user or rights counts from the next call.
// Without a configuration or a user record the answer is false; hasUser, if given, tells that case
// from a user who lacks the bit.
bool PlaybackPanel::HasRight(quint64 bit, bool *hasUser)
{
    const TySpUserInfo user = m_pConfig ? m_pConfig->GetUserByID(m_pConfig->Get_LoginUser()) : TySpUserInfo();
    if (hasUser)
        *hasUser = bool(user);
    if (!user)
        return false;
    return HasAuthority(user->authority, bit);
}

// Reads the rights and shows or hides the matching buttons, both on the control bar and on the
// tiles. Sound and microphone depend on the configuration's switches, the snapshot button on the
// user's right.
void PlaybackPanel::applyPermition()
{
    bool hasUser = false;
    // Without a user record nobody holds Playback: the panel closes, as it does for a user without it.
    if (!HasRight(kRightPlayback, &hasUser)) {
        qCDebug(lcPlaybackPanel) << "no playback right, the panel closes" << hasUser;
        emit signalChangeLiveClose();
        // Deletion waits for the event loop, so the caller, which can be the constructor, still
        // returns on a live object. The early return leaves the buttons untouched.
        deleteLater();
        return;
    }
    const bool audio = m_pConfig && m_pConfig->IsEnableAudioFunc();
    const bool mic = m_pConfig && m_pConfig->IsEnableMicFunc();
    if (QOrviaButton *sound = GetMenuButton(BtnSound))
        sound->setVisible(audio);
    const bool snapshot = HasRight(kRightSnapshot);
    if (QOrviaButton *button = GetMenuButton(BtnSnapshot))
        button->setVisible(snapshot);
    // There is no display when Initialize stopped early; the bar's buttons above are covered by
    // their own null checks.
    if (!m_pDisplay)
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_AUDIO, audio);
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_MIC, mic);
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_SNAPSHOT, snapshot);
    }
}

void PlaybackPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
}

// Returns one tile to its empty state. The decoder is detached before the picture is cleared, so
// that it is no longer attached when the tile goes blank. Audio is not touched here; disconnectAll
// switches it off itself.
void PlaybackPanel::clearTile(int tile)
{
    if (m_pDisplay) {
        m_pDisplay->SetPBDecoder(tile, nullptr);
        m_pDisplay->ClearVideo(tile);
        m_pDisplay->EnableControl(tile, false);
        m_pDisplay->SetEnableAspectRatio(tile, false, DISP_ASPECT_RATIO_ORIGINAL);
        m_pDisplay->SetEnableRotation(tile, false, 0.0f);
    }
    // Outside the display check, because the tile's device id is kept apart from the display. An
    // empty id is what marks a tile as free, and disconnectAll skips such tiles.
    SetDeviceID(tile, QString());
}

// Has the manager disconnect its devices first and then clears the tiles that still name a device.
// A second call finds the ids empty and leaves the tiles alone.
void PlaybackPanel::disconnectAll()
{
    if (m_pPBCtrlManager)
        m_pPBCtrlManager->disconnectDevice();
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        if (GetDeviceID(tile).isEmpty())
            continue;
        clearTile(tile);
        if (m_pDisplay)
            m_pDisplay->SetEnableAudio(tile, false);
    }
    m_lastChannels.clear();
    // Skipped during destruction, when the skin the button pictures come from has already been
    // dropped.
    if (!m_bDestroying)
        playPauseBtnImgChange();
}

} // namespace REZEZIVED2
