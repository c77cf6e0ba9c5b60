#include "DecoderPanel.h"

#include "DecoderPanelRegistry.h"
#include "Policy/Authority.h"
#include "Widgets/MicSpeakerDialog.h"

#include "Basis/Common/AudioCapture.h"
#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Live/LiveSnapshot.h"
#include "MainFrame/DisplaySurface.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/PanelButtonBar.h"
#include "Session/XDIManage.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxMenu.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QSignalMapper>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcDecoderPanel, "ruridure.decoder.panel", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

constexpr int kTooltipMs = 3000;
constexpr unsigned int kMicImage = 9;
constexpr unsigned int kMutedMicImage = 10;
constexpr unsigned int kSpeakerImage = 11;
constexpr unsigned int kMutedSpeakerImage = 12;
constexpr int kFirstLayout = 10001; // "VIEW 2X2"

struct TileTooltip
{
    int type;
    const char *text;
};

// Translated in the plain object context, as the display object's own texts are.
constexpr TileTooltip kTileTooltips[] = {
    {7, QT_TRANSLATE_NOOP("QObject", "Mic")},
    {8, QT_TRANSLATE_NOOP("QObject", "Audio")},
    {9, QT_TRANSLATE_NOOP("QObject", "Snapshot")},
    {10, QT_TRANSLATE_NOOP("QObject", "Instant Playback")},
    {13, QT_TRANSLATE_NOOP("QObject", "Ptz")},
    {14, QT_TRANSLATE_NOOP("QObject", "Image Rotation")},
    {15, QT_TRANSLATE_NOOP("QObject", "Close Sequence Mode")},
    {16, QT_TRANSLATE_NOOP("QObject", "Digital Zoom")},
    {17, QT_TRANSLATE_NOOP("QObject", "Emergency Record")},
    {19, QT_TRANSLATE_NOOP("QObject", "Zoom In")},
    {20, QT_TRANSLATE_NOOP("QObject", "Zoom Out")},
    {21, QT_TRANSLATE_NOOP("QObject", "Iris Close")},
    {22, QT_TRANSLATE_NOOP("QObject", "Iris Open")},
    {23, QT_TRANSLATE_NOOP("QObject", "Focus Near")},
    {24, QT_TRANSLATE_NOOP("QObject", "Focus Far")},
    {25, QT_TRANSLATE_NOOP("QObject", "Smart Focus")},
    {26, QT_TRANSLATE_NOOP("QObject", "Auto Focus")},
    {27, QT_TRANSLATE_NOOP("QObject", "Manage")},
    {28, QT_TRANSLATE_NOOP("QObject", "Iris Close")},
    {29, QT_TRANSLATE_NOOP("QObject", "Iris Open")},
    {30, QT_TRANSLATE_NOOP("QObject", "Focus Near")},
    {31, QT_TRANSLATE_NOOP("QObject", "Focus Far")},
    {32, QT_TRANSLATE_NOOP("QObject", "Zoom In")},
    {33, QT_TRANSLATE_NOOP("QObject", "Zoom out")},
    {34, QT_TRANSLATE_NOOP("QObject", "Ptz")},
    {37, QT_TRANSLATE_NOOP("QObject", "Fast Backward Play")},
    {38, QT_TRANSLATE_NOOP("QObject", "Step Backward")},
    {39, QT_TRANSLATE_NOOP("QObject", "Play/Pause")},
    {40, QT_TRANSLATE_NOOP("QObject", "Step Forward")},
    {41, QT_TRANSLATE_NOOP("QObject", "Fast Forward Play")},
    {42, QT_TRANSLATE_NOOP("QObject", "Move Time")},
    {43, QT_TRANSLATE_NOOP("QObject", "Snapshot")},
    {44, QT_TRANSLATE_NOOP("QObject", "Export")},
};

QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

} // namespace

DecoderPanel::DecoderPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container,
                           MainFrame_callback *callback, int panelKind)
    : DispPanel(config, parent, container, callback, panelKind)
{
    SetPrimaryClassification(panelKind);
    RegisterDecoderPanel(this);
    static const bool registered = [] {
        qRegisterMetaType<QList<TySpDeviceInfo>>("QList<TySpDeviceInfo>");
        qRegisterMetaType<QList<TySpDeviceGroupInfo>>("QList<TySpDeviceGroupInfo>");
        return true;
    }();
    Q_UNUSED(registered)
    m_pSeqTimer = new QTimer;
    SetViewLayout(kFirstLayout);
    Initialize();
    applyPermition();
}

DecoderPanel::~DecoderPanel()
{
    UnregisterDecoderPanel(this);
    if (m_pSeqTimer)
        m_pSeqTimer->stop();
    // Every stream lets go of this panel's tiles before the display object goes: the streams'
    // workers draw through it until their render targets are removed.
    CloseStreamAll();
    delete m_pMapper;
    m_pMapper = nullptr;
    delete m_pMicDialog;
    m_pMicDialog = nullptr;
    delete m_pSpeakerDialog;
    m_pSpeakerDialog = nullptr;
    if (m_pDisplay) {
        m_pDisplay->Destroy();
        CVistaro::DestroyVistaro(m_pDisplay);
        m_pDisplay = nullptr;
    }
    delete m_pSeqTimer;
    m_pSeqTimer = nullptr;
    // The widgets, layouts and menus are children of the panel and go with it.
}

// ---- Rights ------------------------------------------------------------------------------------

bool DecoderPanel::GetLoginAuthority(quint64 &authority)
{
    authority = 0;
    if (!m_pConfig || !m_pConfig->IsLogined())
        return false;
    const TySpUserInfo user = m_pConfig->GetUserByID(m_pConfig->Get_LoginUser());
    if (!user)
        return false;
    authority = user->authority;
    return true;
}

bool DecoderPanel::HasLoginRight(quint64 bit)
{
    quint64 authority = 0;
    if (!GetLoginAuthority(authority))
        return false;
    return HasAuthority(authority, bit);
}

void DecoderPanel::applyPermition()
{
    quint64 authority = 0;
    const bool hasUser = GetLoginAuthority(authority);
    if (hasUser && !HasAuthority(authority, 1)) {
        // The tab widget connects the signal only after construction, and the constructor runs
        // this too: the signal and the disposal wait for the event loop, so that neither the
        // constructor nor the factory that made the panel touches a deleted object.
        QMetaObject::invokeMethod(this, &DecoderPanel::signalChangeLiveClose, Qt::QueuedConnection);
        deleteLater();
        return;
    }
    applyButtonRights();
}

void DecoderPanel::applyButtonRights()
{
    bottomButtonShowHide(CmdMicVolume, false);
    bottomButtonShowHide(CmdAudioVolume, false);
    if (m_pDisplay)
        for (int tile = 0; tile < m_nTileCount; ++tile) {
            m_pDisplay->ShowControlBtn(tile, DisplayButtonType(8), false);
            m_pDisplay->ShowControlBtn(tile, DisplayButtonType(7), false);
        }
    if (m_pConfig && m_pConfig->IsLogined() && !m_bFullScreen)
        bottomButtonShowHide(CmdSnapshot, HasLoginRight(16));
}

// ---- Full screen, keys, size ------------------------------------------------------------------

void DecoderPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    if (m_pControlBar)
        m_pControlBar->setVisible(!on);
    if (m_pPageNavi)
        m_pPageNavi->setVisible(!on);
    for (int id = 0; id < CommandCount; ++id)
        if (m_pButtons[id])
            m_pButtons[id]->setVisible(id == CmdSnapshot && !on ? HasLoginRight(16) : !on);
}

void DecoderPanel::bottomButtonShowHide(int id, bool visible)
{
    if (id == CmdPageNavi) {
        if (m_pPageNavi)
            m_pPageNavi->setVisible(visible);
        return;
    }
    if (QOrviaButton *button = GetCommandButton(id))
        button->setVisible(visible);
}

QOrviaButton *DecoderPanel::GetCommandButton(int id) const
{
    return id >= 0 && id < CommandCount ? m_pButtons[id] : nullptr;
}

void DecoderPanel::keyPressEvent(QKeyEvent *event)
{
    // The main window decides whether it is in full screen.
    if (event->key() == Qt::Key_Escape && m_pCallback)
        m_pCallback->callFullScreen(false);
    DispPanel::keyPressEvent(event);
}

void DecoderPanel::slotKeyPressChildWidget()
{
    if (m_pContainer && m_pCallback)
        m_pCallback->callFullScreen(false);
}

void DecoderPanel::slotKeyPress(QKeyEvent *event)
{
    if (event && event->key() == Qt::Key_Escape && m_bFullScreen && m_pCallback)
        m_pCallback->callFullScreen(false);
}

void DecoderPanel::resizeEvent(QResizeEvent *event)
{
    placeDisplayWindowContainer();
    DispPanel::resizeEvent(event);
}

void DecoderPanel::placeDisplayWindowContainer()
{
    // The container spans the monitor less two pixels on the right, and two on the left while
    // the side panel is hidden; in full screen it spans all of it. The monitor's layout keeps
    // those margins as the monitor changes size.
    if (!m_pDisplayWindowContainer || !m_pMonitor)
        return;
    auto *holder = qobject_cast<QHBoxLayout *>(m_pMonitor->layout());
    if (!holder)
        return;
    int left = 0;
    int right = 2;
    if (m_pMainPanel || m_pCallback) {
        QWidget *top = window();
        if (m_bFullScreen || (top && top->isFullScreen())) {
            right = 0;
        } else if (m_pCallback) {
            QWidget *side = m_pCallback->getSidePanelWidget();
            left = side && side->isHidden() ? 2 : 0;
        }
    }
    holder->setContentsMargins(left, 0, right, 0);
}

// ---- The monitor and the control bar ----------------------------------------------------------

bool DecoderPanel::CreateMonitor()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pMonitor = new UI::PixmapWidget(this, QStringLiteral("live panel"));
    m_pMonitor->setObjectName(QStringLiteral("live panel"));
    m_pixMonitor = GetVideoLossImage();
    m_pMonitor->setPixmap(&m_pixMonitor, 0);
    m_pMonitor->setColors(skinColour(m_pSkin, 9));
    m_pMonitor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pMonitor->setWindowFlags(m_pMonitor->windowFlags() | Qt::FramelessWindowHint);
    m_pMonitor->setContentsMargins(0, 0, 0, 0);
    SetDisplayArea(m_pMonitor);
    return true;
}

bool DecoderPanel::CreateMenuButtons()
{
    auto *left = new QHBoxLayout;
    auto *centre = new QHBoxLayout;
    auto *right = new QHBoxLayout;
    m_pControlBar = new UI::PixmapWidget(this, QStringLiteral("live controls"));
    m_pControlBar->setObjectName(QStringLiteral("live controls"));
    m_pControlBar->setColors(skinColour(m_pSkin, 9));
    m_pControlBar->setFixedHeight(int(m_pSkin ? m_pSkin->get_coordinate_size(4) : 42));
    if (!CreateLeftAlignButtons(left) || !CreateCenterAlignButtons(centre) || !CreateRightAlignButtons(right)) {
        delete left;
        delete centre;
        delete right;
        return false;
    }
    m_pControlBarLayout->addLayout(left);
    m_pControlBarLayout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pControlBarLayout->addLayout(centre);
    m_pControlBarLayout->addSpacerItem(new QSpacerItem(18, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pControlBarLayout->addLayout(right);
    m_pControlBarLayout->setSpacing(0);
    m_pControlBarLayout->setContentsMargins(6, 0, 6, 0);
    return true;
}

bool DecoderPanel::createCommandButton(int id, unsigned int image, const char *tooltip, QHBoxLayout *layout)
{
    QOrviaButton *button = CreateOrviaButton(0, QSize(36, 42), QString(), image, eImgType_ButtonImage, this,
                                             QOrviaButton::eBtnAttribute(0));
    if (!button)
        return false;
    m_pButtons[id] = button;
    button->SetTooltip(tr(tooltip), kTooltipMs);
    layout->addWidget(button, 1);
    connect(button, &QOrviaButton::clicked, m_pMapper, qOverload<>(&QSignalMapper::map));
    m_pMapper->setMapping(button, id);
    return true;
}

void DecoderPanel::setButtonImage(int id, unsigned int image)
{
    SetBarButtonImage(m_pSkin, GetCommandButton(id), image);
}

bool DecoderPanel::CreateLeftAlignButtons(QHBoxLayout *layout)
{
    if (!createCommandButton(CmdMicVolume, kMicImage, QT_TR_NOOP("Mic Volume"), layout)
        || !createCommandButton(CmdAudioVolume, kSpeakerImage, QT_TR_NOOP("Audio Volume"), layout)
        || !createCommandButton(CmdSnapshot, 13, QT_TR_NOOP("Snapshot"), layout)
        || !createCommandButton(CmdEventSpot, 15, QT_TR_NOOP("Event Spot"), layout))
        return false;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    ShowSharedMuteImages(m_pSkin, GetCommandButton(CmdMicVolume), GetCommandButton(CmdAudioVolume));
    return true;
}

bool DecoderPanel::CreateCenterAlignButtons(QHBoxLayout *layout)
{
    m_pPageNavi = AddBarPageNavi(this, m_nTileCount, layout, tr("Prev Page"), tr("Next Page"));
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedPrevBtn, this, &DecoderPanel::slotClickedPrevBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedNextBtn, this, &DecoderPanel::slotClickedNextBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigCurPageUpdate, this, &DecoderPanel::slotUpdateCurrentPage);
    return true;
}

bool DecoderPanel::CreateRightAlignButtons(QHBoxLayout *layout)
{
    if (!createCommandButton(CmdLayout, 16, QT_TR_NOOP("Layout"), layout)
        || !createCommandButton(CmdFullscreen, 17, QT_TR_NOOP("Fullscreen"), layout)
        || !createCommandButton(CmdDisconnectAll, 18, QT_TR_NOOP("Disconnect All"), layout))
        return false;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return true;
}

// ---- Initialisation -----------------------------------------------------------------------------

bool DecoderPanel::Initialize()
{
    setAcceptDrops(true);
    setMouseTracking(true);
    installEventFilter(this);
    InitContextMenu();

    if (!m_pContainer || !m_pContainer->GetSkinEntry())
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    setColors(skinColour(m_pSkin, 9));

    m_pMapper = new QSignalMapper;
    m_pControlBarLayout = new QHBoxLayout;
    if (!CreateMonitor() || !CreateMenuButtons())
        return false;
    m_pControlBar->setLayout(m_pControlBarLayout);
    m_pControlBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_pPanelLayout = new QVBoxLayout(this);
    m_pPanelLayout->setObjectName(QStringLiteral("live_layout"));
    m_pPanelLayout->setContentsMargins(0, 0, 0, 0);
    m_pPanelLayout->setAlignment(Qt::AlignTop);
    m_pPanelLayout->setSpacing(0);
    m_pPanelLayout->addWidget(m_pMonitor);
    m_pPanelLayout->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
    m_pPanelLayout->addWidget(m_pControlBar);

    CVistaroSurface *surface = BuildDisplaySurface(m_pDisplay, m_nTileCount, m_pMonitor, QMargins(0, 0, 2, 0),
                                                   m_pDisplayWindowContainer, lcDecoderPanel);

    UpdateOSDInfo();

    m_pDisplay->SetViewLayout(m_nViewLayout);
    for (const TileTooltip &tooltip : kTileTooltips)
        m_pDisplay->SetTooltip(DisplayButtonType(tooltip.type), QObject::tr(tooltip.text));
    m_pDisplay->SetDisconnectMsg(QObject::tr("Disconnect"));

    LoadDisplayLayouts(m_pDisplay, m_pConfig, m_pSkin, m_nViewLayout, m_curLayoutItem, m_pPageNavi);

    connect(m_pMapper, &QSignalMapper::mappedInt, this, &DecoderPanel::clicked);
    connect(this, &DecoderPanel::clicked, this, &DecoderPanel::slotClickMenuButtons);
    connect(this, &DecoderPanel::signalNeedConnectDevices, this, &DecoderPanel::slotNeedConnectDevices);
    connect(this, &DecoderPanel::signalNeedDisconnectDevices, this, &DecoderPanel::slotNeedDisconnectDevices);
    if (surface) {
        connectSurface(surface);
        connect(this, &DispPanel::signalVideoDrag, surface, &CVistaroSurface::slotVideoDrag);
        connect(this, &DispPanel::signalVideoDrop, surface, &CVistaroSurface::slotVideoDrop);
    }
    connect(m_pSeqTimer, &QTimer::timeout, this, &DecoderPanel::slotSeqlayoutTimer);
    if (m_pConfig)
        connect(m_pConfig, &QGlobalConfig::ChangeLogginStatus, this, &DecoderPanel::slotChangeLoginStatus);
    // The hub's preference signal already reaches slotPreferenceChange through the base's queued
    // connection; being virtual, that call lands here.
    m_pSeqTimer->start(1000);
    return true;
}

void DecoderPanel::connectSurface(CVistaroSurface *s)
{
    connect(s, &CVistaroSurface::signalDropEvent, this, &DecoderPanel::slotDropEvent, Qt::QueuedConnection);
    connect(s, &CVistaroSurface::signalUpdatePage, this, &DecoderPanel::slotUpdatePage);
    connect(s, &CVistaroSurface::signalDisconnect, this, &DecoderPanel::slotDisconnect);
    connect(s, &CVistaroSurface::signalKeyPress, this, &DecoderPanel::slotKeyPress);
    connect(s, &CVistaroSurface::signalContextMenu, this, &DecoderPanel::slotContextMenu);
    connect(s, &CVistaroSurface::signalDigitalZoomContextMenu, this, &DecoderPanel::slotDigitalZoomContextMenu);
    connect(s, &CVistaroSurface::signalRotContextMenu, this, &DecoderPanel::slotRotContextMenu);
    connect(s, &CVistaroSurface::signalSnapshot, this, &DecoderPanel::slotActSnapShot);
    connect(s, &CVistaroSurface::signalAudio, this, &DecoderPanel::slotActAudio);
    connect(s, &CVistaroSurface::signalMic, this, &DecoderPanel::slotActMicrophone);
    connect(s, &CVistaroSurface::signalExchangeChannel, this, &DecoderPanel::slotExchangeChannel);
    connect(s, &CVistaroSurface::signalExitRotation, this, &DecoderPanel::slotExitRotation);
    connect(s, &CVistaroSurface::signalChannelSelect, this, &DecoderPanel::slotChangeSelectChannel);
    connect(s, &CVistaroSurface::signalVideoDropOtherPanel, this, &DecoderPanel::slotVideoDropOtherPanel);
    // signalCustomLayoutContextMenu goes to the base's custom-layout editing where that is built.
}

// ---- Pages and commands -------------------------------------------------------------------------

int DecoderPanel::currentPage()
{
    return m_pPageNavi ? m_pPageNavi->CurrentPage() : 0;
}

void DecoderPanel::currentPage(int page)
{
    if (m_pPageNavi)
        m_pPageNavi->SetCurrentPage(page);
}

void DecoderPanel::UpdateDeviceTitle(int tile, QString title)
{
    if (m_pDisplay)
        m_pDisplay->SetCaption(tile, title);
}

void DecoderPanel::movePage(bool next)
{
    if (!m_pPageNavi || !m_pDisplay)
        return;
    if (next)
        m_pPageNavi->SetNextPage();
    else
        m_pPageNavi->SetPrevPage();
    refreshPage();
}

void DecoderPanel::slotClickMenuButtons(int id)
{
    switch (id) {
    case CmdMicVolume:
        openVolumeDialog(false);
        break;
    case CmdAudioVolume:
        openVolumeDialog(true);
        break;
    case CmdSnapshot: {
        // The button shows only to users with the snapshot right; the command checks it too,
        // since anything may ask for it.
        if (!HasLoginRight(16))
            break;
        // From the screen the panel's window is on, not the primary one: on a second screen the
        // primary one holds something else at those coordinates.
        const QImage image = m_pDisplayWindowContainer && m_pDisplay
                                 ? LiveSnapshot::GrabWidgetFromScreen(m_pDisplayWindowContainer,
                                                                      m_pDisplay->GetDevicePixelRatio())
                                 : QImage();
        saveSnapshot(image, QString());
        break;
    }
    case CmdEventSpot:
        if (m_pDisplay) {
            const int selected = m_pDisplay->GetSelect();
            SetEventChannel(selected, !IsEnableEventChannel(selected));
        }
        break;
    case CmdLayout:
        CreateSelectChView(0);
        break;
    case CmdFullscreen:
        if (m_pContainer && m_pCallback)
            m_pCallback->callFullScreen(true);
        break;
    case CmdDisconnectAll:
        CloseStreamAll();
        StopSeqLayout();
        break;
    case CmdPrevPage:
        movePage(false);
        break;
    case CmdNextPage:
        movePage(true);
        break;
    default:
        break;
    }
}

void DecoderPanel::openVolumeDialog(bool speaker)
{
    int value = 50;
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        value = speaker ? m_nSpeaker : m_nMic;
        mute = speaker ? m_bSpeakerMute : m_bMicMute;
    }
    UI::QMicSpeakerDialog *dialog =
        UI::QMicSpeakerDialog::Toggle(speaker ? m_pSpeakerDialog : m_pMicDialog, speaker ? 1 : 0, value, mute);
    if (!dialog)
        return;
    if (speaker) {
        connect(dialog, &UI::QMicSpeakerDialog::signalChangeSpeakerValue, this, &DecoderPanel::slotChangeSpeakerValue);
        connect(dialog, &UI::QMicSpeakerDialog::signalSpeakerClickedMute, this, &DecoderPanel::slotSpeakerClickedMute,
                Qt::QueuedConnection);
        connect(dialog, &UI::QMicSpeakerDialog::signalKeyPressEsc, this, &DecoderPanel::slotSpeakerEscPress,
                Qt::QueuedConnection);
    } else {
        connect(dialog, &UI::QMicSpeakerDialog::signalChangeMicValue, this, &DecoderPanel::slotChangeMicValue);
        connect(dialog, &UI::QMicSpeakerDialog::signalMicClickedMute, this, &DecoderPanel::slotMicClickedMute,
                Qt::QueuedConnection);
        connect(dialog, &UI::QMicSpeakerDialog::signalKeyPressEsc, this, &DecoderPanel::slotMicEscPress,
                Qt::QueuedConnection);
    }
    dialog->Popup(m_pMonitor, speaker ? 50 : 5);
}

void DecoderPanel::slotSelectChViewCloseRequested()
{
    if (!m_pSelectChView)
        return;
    m_pSelectChView->close();
    delete m_pSelectChView;
    m_pSelectChView = nullptr;
    if (QOrviaButton *layout = GetCommandButton(CmdLayout))
        layout->DeSelect();
}

void DecoderPanel::slotSelectChannelEvent(int)
{
    if (m_pSelectedChannels)
        slotSelectChViewCloseRequested();
}

void DecoderPanel::EnableLayoutBtn(bool enable)
{
    if (QOrviaButton *button = GetCommandButton(CmdLayout))
        button->setEnabled(enable);
}

// ---- Microphone and speaker ---------------------------------------------------------------------

void DecoderPanel::slotChangeMicValue(int value)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_nMic = value;
    if (m_pDisplay)
        m_pDisplay->SetMicVolume(value);
    // The display only keeps the value: the talking streams' capture reads the shared one.
    CAudioCapture::SetSharedVolume(value);
}

void DecoderPanel::slotChangeSpeakerValue(int value)
{
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        m_nSpeaker = value;
    }
    // The volume is the process's: every display plays at it, not only this one.
    SpreadSpeakerVolume(this, value);
}

void DecoderPanel::slotMicClickedMute()
{
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        m_bMicMute = !m_bMicMute;
        mute = m_bMicMute;
        setButtonImage(CmdMicVolume, mute ? kMutedMicImage : kMicImage);
        if (m_pDisplay)
            m_pDisplay->SetMicMute(mute);
    }
    CAudioCapture::SetSharedMute(mute);
    // Every panel of every window takes the state, after the lock is released: they take it
    // again.
    SpreadMicMute(this, mute);
}

void DecoderPanel::slotSpeakerClickedMute()
{
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        m_bSpeakerMute = !m_bSpeakerMute;
        mute = m_bSpeakerMute;
        setButtonImage(CmdAudioVolume, mute ? kMutedSpeakerImage : kSpeakerImage);
        if (m_pDisplay)
            m_pDisplay->SetAudioMute(mute);
    }
    SpreadSpeakerMute(this, mute);
}

void DecoderPanel::slotMicEscPress()
{
    slotClickMenuButtons(CmdMicVolume);
}

void DecoderPanel::slotSpeakerEscPress()
{
    slotClickMenuButtons(CmdAudioVolume);
}

void DecoderPanel::EnableMicBtn(bool mute)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_bMicMute = mute;
    setButtonImage(CmdMicVolume, mute ? kMutedMicImage : kMicImage);
    if (m_pDisplay)
        m_pDisplay->SetMicMute(mute);
    CAudioCapture::SetSharedMute(mute);
}

void DecoderPanel::EnableAudioBtn(bool mute)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_bSpeakerMute = mute;
    setButtonImage(CmdAudioVolume, mute ? kMutedSpeakerImage : kSpeakerImage);
    if (m_pDisplay)
        m_pDisplay->SetAudioMute(mute);
}

// ---- Login and configuration --------------------------------------------------------------------

void DecoderPanel::slotChangeLoginStatus(bool login)
{
    if (login)
        applyPermition();
    else
        CloseStreamAll();
}

void DecoderPanel::slotChangeConfig(int)
{
    CloseStreamAll();
}

} // namespace REZEZIVED2
