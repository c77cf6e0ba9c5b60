/*
 * Builds the frame that a stream-showing display panel lives in and answers its bottom bar.
 * BuildFrame makes the monitor, the bar and the display surface in that order, and connectFrame
 * then wires them; releaseFrame takes down what has no parent to delete it. A bar click goes from
 * the button through the signal mapper to clicked(int) and on to slotClickMenuButtons, which picks
 * the command. The volumes and mute states are guarded by m_mtMicSpeaker, and the slots that pass
 * a change on to other panels release it first, because those panels lock again.
 */
#include "StreamPanel.h"

#include "DispPanelVolume.h"
#include "DisplaySurface.h"
#include "MainFrameCallback.h"
#include "PanelButtonBar.h"

#include "Basis/Common/AudioCapture.h"
#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QResizeEvent>
#include <QSignalMapper>
#include <QVBoxLayout>

namespace REZEZIVED2 {

namespace {

constexpr int kTooltipMs = 3000;
// The microphone and speaker images come in pairs, plain and muted; showMuteLocked swaps within a
// pair, and the button table starts with the plain one.
constexpr unsigned int kMicImage = 9;
constexpr unsigned int kMutedMicImage = 10;
constexpr unsigned int kSpeakerImage = 11;
constexpr unsigned int kMutedSpeakerImage = 12;
// Left offsets of the volume pop-ups inside the display's bottom-left corner.
constexpr int kMicPopupLeft = 5;
constexpr int kSpeakerPopupLeft = 50;

// One button of the bar. The tooltip stays an untranslated literal because the tables are
// constexpr; the create methods pass it through tr() at run time, and the context given to
// QT_TRANSLATE_NOOP must equal the class's own for the translation to be found.
struct BarButtonEntry
{
    // Both the slot in m_pBottomButtons and the number that clicked(int) carries.
    int index;
    unsigned int image;
    const char *tooltip;
};

// Left group first, then the right group; the image ids are the skin's button images.
constexpr BarButtonEntry kLeftButtons[] = {
    {QStreamPanel::BarMicVolume, kMicImage, QT_TRANSLATE_NOOP("REZEZIVED2::QStreamPanel", "Mic Volume")},
    {QStreamPanel::BarAudioVolume, kSpeakerImage, QT_TRANSLATE_NOOP("REZEZIVED2::QStreamPanel", "Audio Volume")},
    {QStreamPanel::BarSnapshot, 13, QT_TRANSLATE_NOOP("REZEZIVED2::QStreamPanel", "Snapshot")},
    {QStreamPanel::BarEventSpot, 15, QT_TRANSLATE_NOOP("REZEZIVED2::QStreamPanel", "Event Spot")},
};
constexpr BarButtonEntry kRightButtons[] = {
    {QStreamPanel::BarLayout, 16, QT_TRANSLATE_NOOP("REZEZIVED2::QStreamPanel", "Layout")},
    {QStreamPanel::BarFullscreen, 17, QT_TRANSLATE_NOOP("REZEZIVED2::QStreamPanel", "Fullscreen")},
    {QStreamPanel::BarDisconnectAll, 18, QT_TRANSLATE_NOOP("REZEZIVED2::QStreamPanel", "Disconnect All")},
};

// Copies a skin colour by id. A null skin or an id the skin has no colour for gives a default
// QColor, which is invalid, so callers need no check of their own.
QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

} // namespace

QStreamPanel::QStreamPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                           int tabIndex)
    : DispPanel(config, parent, container, callback, tabIndex)
{
    // The connect and disconnect requests may travel queued (trees of another window).
    static const bool registered = [] {
        // The initialiser of the static runs once per process, however many panels are built. The
        // names are spelled as the signals spell their parameter types, since a queued connection
        // may look a type up by name.
        qRegisterMetaType<QList<TySpDeviceInfo>>("QList<TySpDeviceInfo>");
        qRegisterMetaType<QList<TySpDeviceGroupInfo>>("QList<TySpDeviceGroupInfo>");
        return true;
    }();
    Q_UNUSED(registered)
}

// Does not call releaseFrame, so a kind has to do that in its own teardown, or the mapper and the
// pop-ups, which have no parent, stay behind.
QStreamPanel::~QStreamPanel() = default;

// Sets each pointer to null after letting its object go, so a second call does nothing and the
// slots that test m_pDisplay find it gone.
void QStreamPanel::releaseFrame()
{
    delete m_pButtonMapper;
    m_pButtonMapper = nullptr;
    delete m_pMicDialog;
    m_pMicDialog = nullptr;
    delete m_pSpeakerDialog;
    m_pSpeakerDialog = nullptr;
    if (m_pDisplay) {
        // The display is shut down while the object still exists; only then is the object itself
        // given back.
        m_pDisplay->Destroy();
        CVistaro::DestroyVistaro(m_pDisplay);
        m_pDisplay = nullptr;
    }
}

// ---- Keys and size ------------------------------------------------------------------------------

void QStreamPanel::keyPressEvent(QKeyEvent *event)
{
    // The main window decides whether it is in full screen.
    if (event->key() == Qt::Key_Escape && m_pCallback)
        m_pCallback->callFullScreen(false);
    // Escape goes on to the base as well, like any other key.
    DispPanel::keyPressEvent(event);
}

// Takes keys pressed on the display surface rather than on the panel. Unlike keyPressEvent it
// looks at m_bFullScreen itself, so Escape on a tile outside full screen asks the main window for
// nothing.
void QStreamPanel::slotKeyPress(QKeyEvent *event)
{
    if (event && event->key() == Qt::Key_Escape && m_bFullScreen && m_pCallback)
        m_pCallback->callFullScreen(false);
}

QHBoxLayout *QStreamPanel::containerHolder() const
{
    if (!m_pDisplayWindowContainer || !m_pMonitor)
        return nullptr;
    // The cast also gives null when the monitor has no layout yet or one of another type, so
    // callers need to test just the result.
    return qobject_cast<QHBoxLayout *>(m_pMonitor->layout());
}

void QStreamPanel::resizeEvent(QResizeEvent *event)
{
    placeDisplayWindowContainer();
    DispPanel::resizeEvent(event);
}

// ---- The monitor and the bar --------------------------------------------------------------------

bool QStreamPanel::BuildFrame(const QMargins &surfaceMargins, Qt::Alignment alignment,
                              const QLoggingCategory &(*category)(), CVistaroSurface *&surface)
{
    // Cleared before the first early return, so that a failed build leaves the caller with null
    // instead of an old value.
    surface = nullptr;
    setAcceptDrops(true);
    setMouseTracking(true);
    // The panel filters its own events: they pass its eventFilter before they reach its event
    // handlers.
    installEventFilter(this);
    // Pure virtual here, so BuildFrame must not run from this class's constructor; a kind calls it
    // once its own part is under construction or complete. The menus are made before the skin
    // check and so exist even when false is returned.
    InitContextMenu();

    if (!m_pContainer || !m_pContainer->GetSkinEntry())
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    setColors(skinColour(m_pSkin, 9));
    m_nButtonBarMargin = int(m_pSkin->get_coordinate_size(5));

    // The mapper and the bar's layout must exist before CreateMenuButtons, which connects the
    // buttons to the one and adds its groups to the other.
    m_pButtonMapper = new QSignalMapper;
    m_pButtonBarLayout = new QHBoxLayout;
    m_pButtonBarLayout->setContentsMargins(m_nButtonBarMargin, 0, m_nButtonBarMargin, 0);
    if (!CreateMonitor() || !CreateMenuButtons())
        return false;
    // Installing the layout makes the bar the parent of the widgets in it, so hiding the bar hides
    // the buttons too.
    m_pButtonBar->setLayout(m_pButtonBarLayout);
    m_pButtonBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_pPanelLayout = new QVBoxLayout(this);
    m_pPanelLayout->setObjectName(QStringLiteral("live_layout"));
    m_pPanelLayout->setContentsMargins(0, 0, 0, 0);
    // An empty alignment leaves the layout's default, in which the monitor takes the spare height.
    if (alignment)
        m_pPanelLayout->setAlignment(alignment);
    m_pPanelLayout->setSpacing(0);
    m_pPanelLayout->addWidget(m_pMonitor);
    m_pPanelLayout->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
    m_pPanelLayout->addWidget(m_pButtonBar);

    // Must come before the calls below, which use m_pDisplay without a test, and after
    // CreateMonitor, whose widget the surface is placed in.
    surface = BuildDisplaySurface(m_pDisplay, m_nTileCount, m_pMonitor, surfaceMargins, m_pDisplayWindowContainer,
                                  category);

    UpdateOSDInfo();

    m_pDisplay->SetViewLayout(m_nViewLayout);
    SetTileTooltips(m_pDisplay);
    // The state of a tile that lost its stream, apart from the menu's "Disconnect" command.
    m_pDisplay->SetDisconnectMsg(tr("Disconnect", "tile state"));

    // Needs the page navigator, which CreateMenuButtons has made by now.
    LoadDisplayLayouts(m_pDisplay, m_pConfig, m_pSkin, m_nViewLayout, m_curLayoutItem, m_pPageNavi);
    return true;
}

// Call it once, after BuildFrame has made the mapper. A second call would double the connections,
// and one click on a toggling button would then undo itself.
void QStreamPanel::connectFrame(CVistaroSurface *surface)
{
    connect(m_pButtonMapper, &QSignalMapper::mappedInt, this, &QStreamPanel::clicked);
    connect(this, &QStreamPanel::clicked, this, &QStreamPanel::slotClickMenuButtons);
    connect(this, &QStreamPanel::signalNeedConnectDevices, this, &QStreamPanel::slotNeedConnectDevices);
    connect(this, &QStreamPanel::signalNeedDisconnectDevices, this, &QStreamPanel::slotNeedDisconnectDevices);
    if (m_pConfig)
        connect(m_pConfig, &QGlobalConfig::ChangeLogginStatus, this, &QStreamPanel::slotChangeLoginStatus);
    // The hub's preference signal already reaches slotPreferenceChange through the base's queued
    // connection; being virtual, that call lands in the kind's.
    if (!surface)
        return;
    // These two run from the panel to the surface; the connections in connectSharedSurface run the
    // other way.
    connect(this, &DispPanel::signalVideoDrag, surface, &CVistaroSurface::slotVideoDrag);
    connect(this, &DispPanel::signalVideoDrop, surface, &CVistaroSurface::slotVideoDrop);
    connectSharedSurface(surface);
}

void QStreamPanel::connectSharedSurface(CVistaroSurface *s)
{
    connect(s, &CVistaroSurface::signalDropEvent, this, &QStreamPanel::slotDropEvent, Qt::QueuedConnection);
    connect(s, &CVistaroSurface::signalUpdatePage, this, &QStreamPanel::slotUpdatePage);
    connect(s, &CVistaroSurface::signalDisconnect, this, &QStreamPanel::slotDisconnect);
    connect(s, &CVistaroSurface::signalKeyPress, this, &QStreamPanel::slotKeyPress);
    connect(s, &CVistaroSurface::signalContextMenu, this, &QStreamPanel::slotContextMenu);
    connect(s, &CVistaroSurface::signalDigitalZoomContextMenu, this, &QStreamPanel::slotDigitalZoomContextMenu);
    connect(s, &CVistaroSurface::signalRotContextMenu, this, &QStreamPanel::slotRotContextMenu);
    connect(s, &CVistaroSurface::signalSnapshot, this, &QStreamPanel::slotActSnapShot);
    connect(s, &CVistaroSurface::signalAudio, this, &QStreamPanel::slotActAudio);
    connect(s, &CVistaroSurface::signalMic, this, &QStreamPanel::slotActMicrophone);
    connect(s, &CVistaroSurface::signalExchangeChannel, this, &QStreamPanel::slotExchangeChannel);
    // The base's slot directly, since leaving a rotation needs nothing from this class.
    connect(s, &CVistaroSurface::signalExitRotation, this, &DispPanel::slotExitRotation);
    connect(s, &CVistaroSurface::signalChannelSelect, this, &QStreamPanel::slotChangeSelectChannel);
    connect(s, &CVistaroSurface::signalVideoDropOtherPanel, this, &QStreamPanel::slotVideoDropOtherPanel);
}

bool QStreamPanel::CreateMonitor()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pMonitor = new UI::PixmapWidget(this, QStringLiteral("live panel"));
    m_pMonitor->setObjectName(QStringLiteral("live panel"));
    m_pixMonitor = GetVideoLossImage();
    // The monitor is given the picture's address, so the pixmap has to be a member; a local one
    // would be gone when this function returns.
    m_pMonitor->setPixmap(&m_pixMonitor, 0);
    m_pMonitor->setColors(skinColour(m_pSkin, 9));
    m_pMonitor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pMonitor->setWindowFlags(m_pMonitor->windowFlags() | Qt::FramelessWindowHint);
    m_pMonitor->setContentsMargins(0, 0, 0, 0);
    SetDisplayArea(m_pMonitor);
    return true;
}

// Makes the three button groups first and joins them to the bar only when all were made. Until
// then the group layouts have no owner, which is why the failure path deletes them by hand; that
// does not delete the buttons already put in them, because a layout does not own its widgets.
bool QStreamPanel::CreateMenuButtons()
{
    auto *left = new QHBoxLayout;
    auto *centre = new QHBoxLayout;
    auto *right = new QHBoxLayout;
    m_pButtonBar = new UI::PixmapWidget(this, QStringLiteral("live controls"));
    m_pButtonBar->setObjectName(QStringLiteral("live controls"));
    m_pButtonBar->setColors(skinColour(m_pSkin, 9));
    // The fallback of 42 equals the height createBarButton asks for its buttons.
    m_pButtonBar->setFixedHeight(int(m_pSkin ? m_pSkin->get_coordinate_size(4) : 42));
    if (!CreateLeftAlignButtons(left) || !CreateCenterAlignButtons(centre) || !CreateRightAlignButtons(right)) {
        delete left;
        delete centre;
        delete right;
        return false;
    }
    m_pButtonBarLayout->addLayout(left);
    // This stretching spacer takes the spare width, which keeps the first group at the left edge
    // and pushes the navigator and the right group to the right edge. The fixed spacer further
    // down keeps 18 pixels between those two.
    m_pButtonBarLayout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButtonBarLayout->addLayout(centre);
    m_pButtonBarLayout->addSpacerItem(new QSpacerItem(18, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pButtonBarLayout->addLayout(right);
    m_pButtonBarLayout->setSpacing(0);
    m_pButtonBarLayout->setContentsMargins(6, 0, 6, 0);
    return true;
}

// Makes one button and files it under its index. The index is not checked here, so it must lie
// from 0 to BarButtonCount - 1; the two tables use 0 to 6.
bool QStreamPanel::createBarButton(int index, unsigned int image, const QString &tooltip, QHBoxLayout *layout)
{
    QOrviaButton *button = CreateOrviaButton(0, QSize(36, 42), QString(), image, eImgType_ButtonImage, this,
                                             QOrviaButton::eBtnAttribute(0));
    if (!button)
        return false;
    m_pBottomButtons[index] = button;
    button->SetTooltip(tooltip, kTooltipMs);
    layout->addWidget(button, 1);
    // A click calls the mapper's map() without arguments, which looks up the sender. The
    // connection and the mapping below are both needed: without the mapping a click would emit
    // nothing.
    connect(button, &QOrviaButton::clicked, m_pButtonMapper, qOverload<>(&QSignalMapper::map));
    m_pButtonMapper->setMapping(button, index);
    return true;
}

bool QStreamPanel::CreateLeftAlignButtons(QHBoxLayout *layout)
{
    for (const BarButtonEntry &entry : kLeftButtons)
        if (!createBarButton(entry.index, entry.image, tr(entry.tooltip), layout))
            return false;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Has to follow the loop: GetBarButton would still give null for both buttons before it.
    ShowSharedMuteImages(m_pSkin, GetBarButton(BarMicVolume), GetBarButton(BarAudioVolume));
    return true;
}

// Adds the page navigator instead of table buttons. Its clicks bypass the mapper and go straight
// to the paging slots.
bool QStreamPanel::CreateCenterAlignButtons(QHBoxLayout *layout)
{
    m_pPageNavi = AddBarPageNavi(this, m_nTileCount, layout, tr("Prev Page"), tr("Next Page"));
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedPrevBtn, this, &QStreamPanel::slotClickedPrevBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedNextBtn, this, &QStreamPanel::slotClickedNextBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigCurPageUpdate, this, &QStreamPanel::slotUpdateCurrentPage);
    return true;
}

bool QStreamPanel::CreateRightAlignButtons(QHBoxLayout *layout)
{
    for (const BarButtonEntry &entry : kRightButtons)
        if (!createBarButton(entry.index, entry.image, tr(entry.tooltip), layout))
            return false;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return true;
}

// Gives null for an index outside 0 to 10 and also for a place without a button. For example, 9
// passes the range test, but the tables fill just 0 to 6, so its entry is still null, while -1 and
// 11 fail the test. Callers must expect null.
QOrviaButton *QStreamPanel::GetBarButton(int index) const
{
    return index >= 0 && index < BarButtonCount ? m_pBottomButtons[index] : nullptr;
}

void QStreamPanel::setButtonImage(int index, unsigned int image)
{
    SetBarButtonImage(m_pSkin, GetBarButton(index), image);
}

// Sets the buttons one by one as well as the bar, because a button hidden by itself stays hidden
// when its parent is shown again. So showing the bar this way also brings back a button that
// bottomButtonShowHide had hidden. Parts not made yet are skipped.
void QStreamPanel::showBarParts(bool show)
{
    if (m_pButtonBar)
        m_pButtonBar->setVisible(show);
    if (m_pPageNavi)
        m_pPageNavi->setVisible(show);
    for (QOrviaButton *button : m_pBottomButtons)
        if (button)
            button->setVisible(show);
}

void QStreamPanel::bottomButtonShowHide(int index, bool show)
{
    // The navigator is not in m_pBottomButtons, so its index is answered before the button
    // look-up, which would give null for it.
    if (index == BarPageNavi) {
        if (m_pPageNavi)
            m_pPageNavi->setVisible(show);
        return;
    }
    if (QOrviaButton *button = GetBarButton(index))
        button->setVisible(show);
}

void QStreamPanel::EnableLayoutBtn(bool enable)
{
    if (QOrviaButton *button = GetBarButton(BarLayout))
        button->setEnabled(enable);
}

// ---- The bar's commands ---------------------------------------------------------------------------

void QStreamPanel::slotClickMenuButtons(int index)
{
    switch (index) {
    case BarMicVolume:
    case BarAudioVolume:
        openVolumeDialog(index == BarAudioVolume);
        break;
    case BarSnapshot:
        saveWallSnapshot();
        break;
    case BarEventSpot:
        if (m_pDisplay) {
            // A toggle on the selected tile: if it is an event spot already, it stops being one.
            const int selected = m_pDisplay->GetSelect();
            SetEventChannel(selected, !IsEnableEventChannel(selected));
        }
        break;
    case BarLayout:
        CreateSelectChView(0);
        break;
    case BarFullscreen:
        // Just asks the main window; m_bFullScreen is not changed here.
        if (m_pContainer && m_pCallback)
            m_pCallback->callFullScreen(true);
        break;
    case BarDisconnectAll:
        CloseStreamAll();
        StopSeqLayout();
        break;
    // The navigator's own buttons don't come this way; these two cases serve clicked(int) and
    // direct calls that carry a page index.
    case BarPrevPage:
        movePage(false);
        break;
    case BarNextPage:
        movePage(true);
        break;
    // Indices without a command, such as 8 and 10, are ignored.
    default:
        break;
    }
}

// ---- Microphone and speaker ---------------------------------------------------------------------

void QStreamPanel::openVolumeDialog(bool speaker)
{
    int value = 50;
    bool mute = false;
    {
        // Held just long enough to copy a matching pair of value and mute state. The pop-up is
        // opened outside the lock because its signals lead to slots that take it again.
        QMutexLocker locker(&m_mtMicSpeaker);
        value = speaker ? m_nSpeaker : m_nMic;
        mute = speaker ? m_bSpeakerMute : m_bMicMute;
    }
    UI::QMicSpeakerDialog *dialog
        = UI::QMicSpeakerDialog::Toggle(speaker ? m_pSpeakerDialog : m_pMicDialog, speaker ? 1 : 0, value, mute);
    // Without a dialog there is nothing to wire or place; a press that closes the open pop-up ends
    // here.
    if (!dialog)
        return;
    if (speaker) {
        // A new value is applied at once, while the mute and Escape signals below are queued.
        connect(dialog, &UI::QMicSpeakerDialog::signalChangeSpeakerValue, this, &QStreamPanel::slotChangeSpeakerValue);
        connect(dialog, &UI::QMicSpeakerDialog::signalSpeakerClickedMute, this, &QStreamPanel::slotSpeakerClickedMute,
                Qt::QueuedConnection);
        // Queued so that the dialog's key handling has finished first: the slot replays the button
        // press, which closes this same dialog.
        connect(dialog, &UI::QMicSpeakerDialog::signalKeyPressEsc, this, &QStreamPanel::slotSpeakerEscPress,
                Qt::QueuedConnection);
    } else {
        connect(dialog, &UI::QMicSpeakerDialog::signalChangeMicValue, this, &QStreamPanel::slotChangeMicValue);
        connect(dialog, &UI::QMicSpeakerDialog::signalMicClickedMute, this, &QStreamPanel::slotMicClickedMute,
                Qt::QueuedConnection);
        connect(dialog, &UI::QMicSpeakerDialog::signalKeyPressEsc, this, &QStreamPanel::slotMicEscPress,
                Qt::QueuedConnection);
    }
    // The pop-up is placed in the display area, each kind at its own left offset, 5 for the
    // microphone and 50 for the speaker.
    dialog->Popup(m_pDisplayArea, speaker ? kSpeakerPopupLeft : kMicPopupLeft);
}

// Can keep the lock to the end, because nothing here calls back into a panel.
void QStreamPanel::slotChangeMicValue(int value)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_nMic = value;
    if (m_pDisplay)
        m_pDisplay->SetMicVolume(value);
    // The display only keeps the value: the talking streams' capture reads the shared one.
    CAudioCapture::SetSharedVolume(value);
}

void QStreamPanel::slotChangeSpeakerValue(int value)
{
    {
        // Locks for the member alone. This panel's display is not set here, unlike in the
        // microphone's slot; the volume goes out through SpreadSpeakerVolume.
        QMutexLocker locker(&m_mtMicSpeaker);
        m_nSpeaker = value;
    }
    // The volume is the process's: every display plays at it, not only this panel's.
    SpreadSpeakerVolume(this, value, VolumePeers());
}

// Expects the caller to hold m_mtMicSpeaker and does not lock itself. With speaker and mute both
// true, m_bSpeakerMute becomes true, the BarAudioVolume button gets image 12 and the display's
// audio is muted; with both false, the microphone's state is cleared, its button gets image 9 and
// SetMicMute(false) is called.
void QStreamPanel::showMuteLocked(bool speaker, bool mute)
{
    (speaker ? m_bSpeakerMute : m_bMicMute) = mute;
    if (speaker)
        setButtonImage(BarAudioVolume, mute ? kMutedSpeakerImage : kSpeakerImage);
    else
        setButtonImage(BarMicVolume, mute ? kMutedMicImage : kMicImage);
    // The state and the button image are already set by now, so they hold even without a display.
    if (!m_pDisplay)
        return;
    if (speaker)
        m_pDisplay->SetAudioMute(mute);
    else
        m_pDisplay->SetMicMute(mute);
}

void QStreamPanel::slotMicClickedMute()
{
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        // The new state is worked out and stored under one lock, so two changes can't both start
        // from the same old value. The local copy then serves the calls made after the lock is
        // released.
        mute = !m_bMicMute;
        showMuteLocked(false, mute);
    }
    CAudioCapture::SetSharedMute(mute);
    // Released first: every panel, this one too, takes the lock again.
    SpreadMicMute(this, mute, VolumePeers());
}

// Follows the microphone's slot, except that there is no shared capture state to set for the
// speaker.
void QStreamPanel::slotSpeakerClickedMute()
{
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        mute = !m_bSpeakerMute;
        showMuteLocked(true, mute);
    }
    SpreadSpeakerMute(this, mute, VolumePeers());
}

void QStreamPanel::slotMicEscPress()
{
    // Replays the bar button: the pop-up is open, so the press closes it. Since
    // slotClickMenuButtons is virtual, a kind that overrides it sees this press too.
    slotClickMenuButtons(BarMicVolume);
}

void QStreamPanel::slotSpeakerEscPress()
{
    slotClickMenuButtons(BarAudioVolume);
}

// Despite the name, true means muted. It sets the state it is given instead of flipping it, so
// telling a panel twice changes nothing, and it does not pass the change on to other panels, which
// would otherwise call one another without end.
void QStreamPanel::EnableMicBtn(bool mute)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    showMuteLocked(false, mute);
    CAudioCapture::SetSharedMute(mute);
}

// The speaker's counterpart, with the same meaning of true. Like EnableMicBtn it takes the lock
// itself, so it must not be called with m_mtMicSpeaker held.
void QStreamPanel::EnableAudioBtn(bool mute)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    showMuteLocked(true, mute);
}

} // namespace REZEZIVED2
