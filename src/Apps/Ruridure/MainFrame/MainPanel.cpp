// The main panel's frame: its construction, splitter and side panel, window modes, docking and the
// hand-over of dragged-out display panels. The session part is in MainPanelSession.cpp.
#include "MainPanel.h"

#include "AboutDlg.h"
#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "DispPanel.h"
#include "MainFrameLog.h"
#include "MainWindowLink.h"
#include "Preference/PreferenceOpener.h"
#include "SidePanel.h"
#include "TabWidget.h"
#include "TitlebarEx.h"
#include "Trees/FavoriteTreeView.h"
#include "Widgets/PxFramelessHelper.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

// The threshold prints information messages and above, so the debug lines in
// isCursorOnTabWithEmptyArea and changeEvent appear only when a logging rule turns them on.
Q_LOGGING_CATEGORY(lcFrame, "ruridure.shell", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// Without a skin, or for an id the skin does not define, the result is a QColor whose isValid() is
// false, so callers get no substitute colour.
QColor defineColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    const QColor *colour = skin ? skin->get_define_color(id) : nullptr;
    return colour ? *colour : QColor();
}

// The fallback stands in for a missing skin only. With a skin, whatever it returns for the id is
// used, even 0.
int skinMetric(GUI_SKIN::CSkinEntry *skin, unsigned short id, int fallback)
{
    return skin ? int(skin->get_coordinate_size(id)) : fallback;
}

// Title bar option sets: 12 text and side-panel button (detached), 4 text only (pop-up).
constexpr unsigned int kDetachedTitle = TitlebarEx::TitleText | TitlebarEx::FlipButton;
constexpr unsigned int kPopupTitle = TitlebarEx::TitleText;

} // namespace

// The embedded panel is complete when this returns. A detached one has no title bar, tab widget,
// side panel or splitter until one of the initialisers has run, which is why so many methods test
// those members for null.
MainPanel::MainPanel(unsigned short id, QWidget *parent, VxContainer *container, bool detached)
    : UI::PixmapWidget(parent, QStringLiteral("mainframe"))
    , m_pContainer(container)
    , m_bDetached(detached)
    , m_nID(id)
{
    setObjectName(QStringLiteral("MainPanel"));
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    // The panel filters its own events, so eventFilter sees a close before the widget's normal
    // close handling does.
    installEventFilter(this);
    connect(this, &MainPanel::signalDeviceRename, this, &MainPanel::slotDeviceRename);
    if (!detached)
        Initialize(nullptr);
    // The skin is taken from the container because m_pSkin is still null here in a detached panel;
    // only buildFrame sets it.
    if (GUI_SKIN::CSkinEntry *skin = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr) {
        if (GUI_SKIN::LineInfos *line = skin->get_skin_line_info(2)) {
            setBorderWidth(line->width);
            setBorderColor(line->color);
        }
    }
}

MainPanel::~MainPanel()
{
    // The display panels go first, while this is still a main panel: one that edits a custom
    // layout ends the edit through this window's tab bar as it goes.
    delete m_pTabWidget;
    // forEachDisplay, setHiddenTabBar and the others that test this pointer then do nothing if the
    // rest of the teardown reaches them.
    m_pTabWidget = nullptr;
    if (m_pAutoLockTimer) {
        m_pAutoLockTimer->stop();
        delete m_pAutoLockTimer;
        m_pAutoLockTimer = nullptr;
    }
    discardSetup();
    // Both dialogs are held in a QPointer, so one that has already gone reads as null and the
    // delete does nothing.
    delete m_pLoginDlg.data();
    delete m_pLockDlg.data();
}

bool MainPanel::Initialize(DispPanel *panel)
{
    return buildFrame(panel, false, false);
}

bool MainPanel::popupInitialize(DispPanel *panel, bool fullTitleBar, bool showSide)
{
    // Set before the build because createTabWidget reads it to leave out the drop connection.
    // showFrameParts reads it later as well.
    m_bPopup = true;
    if (!buildFrame(panel, true, fullTitleBar))
        return false;
    if (!showSide && m_pSideWidget)
        m_pSideWidget->hide();
    return true;
}

// The order matters: the title bar comes first because createTabWidget connects to it, and the tab
// widget and side panel must exist before setMainWidgetLayout puts them into the splitter's
// halves. m_pMainLayout is set only once the parts stand, and marks the frame as built for a
// second call.
bool MainPanel::buildFrame(DispPanel *panel, bool popup, bool fullTitleBar)
{
    if (m_pMainLayout)
        return true; // built already
    if (!m_pContainer || !m_pContainer->GetSkinEntry())
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();

    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowFlags(Qt::FramelessWindowHint);
    // A frameless window has no system border to pull, so the helper supplies the resizing. Moving
    // is switched off in the helper because the title bar's movePosition signal already drives
    // moveWindow.
    if (m_bDetached) {
        if (PxFramelessHelper *helper = m_pContainer->m_pFramelessHelper) {
            helper->activateOn(this);
            helper->setWidgetMovable(false);
            helper->setWidgetResizable(true);
            helper->useRubberBandOnMove(false);
            helper->useRubberBandOnResize(true);
        }
    }
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    const QColor background = defineColour(m_pSkin, 9);
    setColors(background);
    QPalette palette = this->palette();
    // All three groups get the same brush, so the background does not change when the window loses
    // focus or is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, QBrush(background));
    setPalette(palette);

    // The embedded panel takes neither branch, so m_pTitleBar stays null there for good.
    if (popup) {
        if (!createTitleBar(fullTitleBar ? kDetachedTitle : kPopupTitle, false))
            return false;
    } else if (m_bDetached) {
        if (!createTitleBar(kDetachedTitle, true))
            return false;
    }
    if (!createTabWidget(panel) || !createSidePanel())
        return false;

    auto *layout = new QVBoxLayout;
    layout->setSpacing(0);
    if (popup)
        layout->setContentsMargins(0, 0, 0, 0);
    else if (m_bDetached)
        layout->setContentsMargins(1, 1, 1, 1);
    else
        layout->setContentsMargins(1, 0, 1, 1);
    layout->setAlignment(Qt::AlignTop);
    layout->setObjectName(QStringLiteral("main_layout"));
    if (m_pTitleBar) {
        layout->addWidget(m_pTitleBar);
        layout->addWidget(CreateHLineFrame(defineColour(m_pSkin, 17), 1));
    }
    if (!setMainWidgetLayout()) {
        delete layout;
        return false;
    }
    // The stretch of 1 gives the splitter area the height that the title bar and the line below it
    // leave.
    layout->addWidget(m_pMainWidget, 1);
    setLayout(layout);
    m_pMainLayout = layout;

    if (m_bDetached) {
        const int width = skinMetric(m_pSkin, 0, 1280);
        const int height = skinMetric(m_pSkin, 1, 800);
        resize(width, height);
        setMinimumSize(960, 600);
        // The window opens centred on the screen under the cursor. For example, 1280 by 800 on a
        // 1920 by 1080 screen whose origin is (1920, 0) goes to (1920 + 320, 0 + 140), that is
        // (2240, 140).
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            move(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2);
        }
    } else {
        m_pAutoLockTimer = new QTimer(this);
        m_ptLastCursor = QCursor::pos();
        m_nIdleTime = 0;
        // Each check counts five idle seconds (slotAutoLockLogout). RURIDURE_IDLE_CHECK_MS runs the
        // checks faster, so that a test's idle minute passes in a few seconds; the count is unchanged.
        const int period = qEnvironmentVariableIntValue("RURIDURE_IDLE_CHECK_MS");
        // An unset or non-numeric variable reads as 0, which like a negative value gives the
        // normal period of 5000 ms.
        m_pAutoLockTimer->start(period > 0 ? period : 5000);
        connect(m_pAutoLockTimer, &QTimer::timeout, this, &MainPanel::slotAutoLockLogout);
    }
    return true;
}

// With canDock false the dockEvent signal stays unconnected, so dragging a pop-up never reaches
// slotDockEvent and its opacity does not change.
bool MainPanel::createTitleBar(unsigned int options, bool canDock)
{
    m_pTitleBar = new TitlebarEx(this, m_pContainer, options);
    connect(m_pTitleBar, &TitlebarEx::movePosition, this, &MainPanel::moveWindow);
    if (canDock)
        connect(m_pTitleBar, &TitlebarEx::dockEvent, this, &MainPanel::slotDockEvent);
    connect(m_pTitleBar, &TitlebarEx::filpMenu, this, &MainPanel::slotToggleSideVisible);
    m_pTitleBar->setCloned(true);
    m_pTitleBar->setFixedHeight(m_pTitleBar->sizeHint().height());
    m_pTitleBar->setWindowButton(m_nWindowMode);
    return true;
}

bool MainPanel::createTabWidget(DispPanel *panel)
{
    m_pTabWidget = new TabWidget(this, m_pContainer, this, m_bDetached ? 0 : TabWidget::MainFlag);
    m_pTabWidget->setParentWindow(this);
    m_pTabWidget->setDocumentMode(true);
    m_pTabWidget->setAutoFillBackground(false);
    m_pTabWidget->setWindowFlags(m_pTabWidget->windowFlags() | Qt::FramelessWindowHint);
    // Queued, so the tabs are detached from the event loop after the title bar's own drop handling
    // has returned. A pop-up gets no such connection, and the embedded panel has no title bar to
    // drop on.
    if (!m_bPopup && m_pTitleBar)
        connect(m_pTitleBar, &TitlebarEx::customDropEvent, m_pTabWidget, &TabWidget::slotTabDetachAllRequested,
                Qt::QueuedConnection);
    // Connected before the first display goes in, so that a tab name signalled while it is being
    // added still reaches the title bar.
    connect(m_pTabWidget, &TabWidget::signalFirstTabName, this, &MainPanel::slotFirstTabName);
    if (!m_bDetached) {
        m_pTabWidget->addDisplay(ePrimaryFirstFreeLive);
    } else if (panel) {
        // With a single tab the title bar stands in for the tab bar: it shows the display's name,
        // and isCursorOnTabWithEmptyArea takes it as the docking target while the bar is hidden.
        if (m_pTabWidget->AttachDisplay(panel)) {
            setHiddenTabBar(true);
            setTitleName(panel->GetDisplayName());
        }
    }
    connect(m_pTabWidget, &TabWidget::tabAttachRequested, this, &MainPanel::slotTabAttachRequested);
    connect(m_pTabWidget, &TabWidget::tabAttachAllRequested, this, &MainPanel::slotTabAttachAllRequested);
    return true;
}

// During the build m_pSideWidget is still null here; setSideWidgetLayout creates it later and its
// layout then becomes the panel's parent. A repeated call keeps the existing panel, on which
// getSidePanelWidget relies.
bool MainPanel::createSidePanel()
{
    if (m_pSidePanel)
        return true;
    m_pSidePanel = new UI::QPxSidePanel(m_pSideWidget, m_pContainer, QStringLiteral("Sidepanel"), this);
    m_pSidePanel->setMinimumWidth(skinMetric(m_pSkin, 10, 260));
    m_pSidePanel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    if (UI::PxFavoriteTreeView *favourites = m_pSidePanel->getFavoriteTreePtr()) {
        connect(favourites, &UI::PxFavoriteTreeView::signalExecuteFavoriteLayout, this,
                &MainPanel::slotExecuteFavoriteLayout);
        connect(favourites, &UI::PxFavoriteTreeView::signalExecuteFavoriteLayoutSeq, this,
                &MainPanel::slotExecuteFavoriteLayoutSeq);
    }
    return true;
}

void MainPanel::slotExecuteFavoriteLayout(TySpFavoriteInfo favourite)
{
    DispPanel *panel = m_pTabWidget ? m_pTabWidget->currentDisplay() : nullptr;
    if (!panel || !favourite)
        return;
    // A layout favourite connects live cameras: live panels only (kinds 0 to 3), as sequences.
    const int kind = panel->GetPrimaryClassification();
    if (kind >= 0 && kind <= 3)
        panel->ExecuteFavoriteLayout(favourite->layout, true);
}

// Unlike slotExecuteFavoriteLayout, which passes on only the favourite's layout, this hands the
// whole favourite to the display panel.
void MainPanel::slotExecuteFavoriteLayoutSeq(TySpFavoriteInfo favourite)
{
    DispPanel *panel = m_pTabWidget ? m_pTabWidget->currentDisplay() : nullptr;
    // Sequences run on live panels only (kinds 0 to 3).
    if (!panel || !favourite)
        return;
    const int kind = panel->GetPrimaryClassification();
    if (kind >= 0 && kind <= 3)
        panel->ExecuteFavoriteLayoutSeq(*favourite);
}

bool MainPanel::setMainWidgetLayout()
{
    m_pMainWidget = new QWidget(this);
    m_pMainWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pMainWidgetLayout = new QHBoxLayout(m_pMainWidget);
    m_pMainWidgetLayout->setSpacing(0);
    m_pMainWidgetLayout->setContentsMargins(0, 0, 0, 0);
    m_pSplitter = new QSplitter(Qt::Horizontal, m_pMainWidget);
    m_pSplitter->setContentsMargins(0, 0, 0, 0);
    m_pSplitter->setHandleWidth(1);
    // Queued, so slotSplitterMoved reads the sizes after the splitter has finished handling the
    // move.
    connect(m_pSplitter, &QSplitter::splitterMoved, this, &MainPanel::slotSplitterMoved, Qt::QueuedConnection);
    m_pMainWidgetLayout->addWidget(m_pSplitter);
    // Both halves are created as children of the splitter; their order from left to right is
    // settled only by placeSplitterWidgets.
    setSideWidgetLayout();
    setDispWidgetLayout();
    placeSplitterWidgets();
    // A changed side_panel_pos moves the side panel at once: adding a widget the splitter holds
    // moves it to the end.
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::signalPreferenceChange, this,
            &MainPanel::placeSplitterWidgets);
    return true;
}

void MainPanel::setSideWidgetLayout()
{
    m_pSideWidget = new QWidget(m_pSplitter);
    m_pSideWidget->setMinimumWidth(skinMetric(m_pSkin, 10, 260));
    m_pSideWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_pSideLayout = new QVBoxLayout(m_pSideWidget);
    m_pSideLayout->setSpacing(0);
    m_pSideLayout->setContentsMargins(0, 0, 0, 0);
    m_pSideLayout->addWidget(m_pSidePanel);
}

void MainPanel::setDispWidgetLayout()
{
    m_pDispWidget = new QWidget(m_pSplitter);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The side half has no stretch factor, so it keeps its width when the window is resized and
    // the displays take up the difference.
    policy.setHorizontalStretch(3);
    m_pDispWidget->setSizePolicy(policy);
    m_pDispLayout = new QVBoxLayout(m_pDispWidget);
    m_pDispLayout->setSpacing(0);
    m_pDispLayout->setContentsMargins(0, 0, 0, 0);
    m_pDispLayout->addWidget(m_pTabWidget);
}

// Both widgets are added in the wanted order each time, so the last one added ends on the right.
// Running it again with an unchanged preference leaves the order as it was. Because the order can
// change, other code must look up the index of a half and not assume it.
void MainPanel::placeSplitterWidgets()
{
    if (!m_pSplitter)
        return;
    if (QGlobalConfig::GetInstance()->m_PreferenceData.side_panel_pos == 0) {
        m_pSplitter->addWidget(m_pSideWidget);
        m_pSplitter->addWidget(m_pDispWidget);
    } else {
        m_pSplitter->addWidget(m_pDispWidget);
        m_pSplitter->addWidget(m_pSideWidget);
    }
}

// ---- MainFrame_callback ---------------------------------------------------------------------

void MainPanel::callFullScreen(bool on)
{
    // Off asks for mode 4 and not 0, so that a window that was maximised before full screen
    // becomes maximised again.
    if (m_bDetached) {
        setWindowMode(on ? 3 : 4);
        return;
    }
    if (m_pContainer)
        m_pContainer->COMMAND(3, 0, on ? 1 : 0);
}

UI::QPxSidePanel *MainPanel::getSidePanelWidget()
{
    // A display panel may ask while createTabWidget is still adding it, before buildFrame has
    // reached createSidePanel. The panel made here is then the one the build goes on to use.
    if (!m_pSidePanel)
        createSidePanel();
    return m_pSidePanel;
}

// ---- Window -----------------------------------------------------------------------------------

int MainPanel::getWindowMode() const
{
    // setWindowMode never stores a mode for the embedded panel, so without a main window link the
    // answer there is 0.
    if (!m_bDetached && IMainWindowLink::Get())
        return IMainWindowLink::Get()->getWindowMode();
    return m_nWindowMode;
}

// A widget has no window handle until its native window exists, so the screen under the panel's
// centre is tried next, then the primary one. The fixed rectangle serves when there is no screen
// at all. The available area leaves out space reserved by the system, such as a task bar.
QRect MainPanel::screenAvailable() const
{
    QScreen *screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Only the saved size is restored; the position is worked out anew on the current screen. A saved
// 1280 by 800 in an available area of 1920 by 1040 at the origin goes to (320, 120). The resize
// comes first because the centring reads width() and height(). Until a geometry has been saved,
// the rectangle is invalid and nothing moves.
void MainPanel::restoreNormalGeometry()
{
    if (!m_rcNormal.isValid())
        return;
    resize(m_rcNormal.size());
    const QRect available = screenAvailable();
    move(available.left() + (available.width() - width()) / 2, available.top() + (available.height() - height()) / 2);
}

void MainPanel::showFrameParts(bool show)
{
    if (m_pTitleBar)
        m_pTitleBar->setVisible(show);
    if (show) {
        // The side panel of a pop-up is not brought back here, because popupInitialize may have
        // hidden it at the caller's wish.
        if (!m_bPopup) {
            if (m_pSidePanel)
                m_pSidePanel->show();
            if (m_pSideWidget)
                m_pSideWidget->show();
        }
    } else {
        if (m_pSidePanel)
            m_pSidePanel->hide();
        if (m_pSideWidget)
            m_pSideWidget->hide();
        m_bSideVisible = false;
    }
    m_bFullScreen = !show;
    if (m_pTabWidget)
        m_pTabWidget->setFullScreen(!show);
}

// Mode 4 is an action and not a state, so the mode stored can differ from the one asked for. For
// example, 2 sets m_nRestoreMode to 2, 3 leaves it alone, and 4 then goes back to m_rcMaximized
// and stores 2. Had the window been normal before full screen, 4 would restore m_rcNormal and
// store 0.
void MainPanel::setWindowMode(int mode)
{
    if (!m_bDetached) {
        // The embedded panel's window is the main window.
        if (IMainWindowLink *window = IMainWindowLink::Get())
            window->setWindowMode(mode);
        return;
    }
    int result = mode;
    switch (mode) {
    case 0:
        // Going straight from full screen to normal skips mode 4, so the parts that mode 3 hid
        // have to be shown here.
        if (isFullScreen())
            showFrameParts(true);
        setWindowState(Qt::WindowActive);
        restoreNormalGeometry();
        m_nRestoreMode = 0;
        break;
    case 1:
        // The geometry is saved only while the restore mode is 0. In a maximised window geometry()
        // is the maximised rectangle, and saving it would lose the normal size.
        if (m_nRestoreMode == 0)
            m_rcNormal = geometry();
        setWindowState(Qt::WindowMinimized | Qt::WindowActive);
        break;
    case 2: {
        if (m_nRestoreMode == 0)
            m_rcNormal = geometry();
        // Maximising here means filling the available area by resizing; Qt's own maximised state
        // is not set. m_nWindowMode and m_nRestoreMode are therefore what tells that the window is
        // maximised, not isMaximized().
        m_nRestoreMode = 2;
        const QRect available = screenAvailable();
        resize(available.size());
        move(available.topLeft());
        m_rcMaximized = available;
        break;
    }
    case 3:
        if (m_nRestoreMode == 0)
            m_rcNormal = geometry();
        showFrameParts(false);
        setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
        break;
    case 4:
        showFrameParts(true);
        setWindowState(Qt::WindowActive);
        if (m_nRestoreMode == 2) {
            resize(m_rcMaximized.size());
            move(m_rcMaximized.topLeft());
        } else {
            restoreNormalGeometry();
        }
        // The buttons and m_nWindowMode must get the state returned to, 0 or 2, and not the
        // request 4.
        result = m_nRestoreMode;
        break;
    default:
        break;
    }
    if (m_pTitleBar)
        m_pTitleBar->setWindowButton(result);
    m_nWindowMode = quint8(result);
}

void MainPanel::setFullScreen(bool on)
{
    showFrameParts(!on);
}

void MainPanel::moveWindow(QPoint delta)
{
    // Dragging a maximised window first returns it to normal size, then places it so that the
    // cursor keeps its relative place on the title bar. With the press at 50 percent, a normal
    // width of 1280 and the cursor at x 1000, the left edge goes to 1000 - 640 = 360.
    // setWindowMode(0) must come first, since width() has to be the normal width by then.
    if (m_bDetached && (m_nWindowMode == 1 || m_nWindowMode == 2)) {
        setWindowMode(0);
        const QPoint cursor = QCursor::pos();
        const double px = m_pTitleBar ? m_pTitleBar->pressPercentX() : 0;
        const double py = m_pTitleBar ? m_pTitleBar->pressPercentY() : 0;
        const int titleHeight = m_pTitleBar ? m_pTitleBar->height() : 0;
        move(int(cursor.x() - px / 100.0 * width()), int(cursor.y() - py / 100.0 * titleHeight));
        return;
    }
    move(pos() + delta);
}

// The window turns half transparent while the title bar reports docking, so what lies beneath can
// be seen, and opaque again when it reports the end.
void MainPanel::slotDockEvent(bool docking)
{
    m_dOpacity = docking ? 0.5 : 1.0;
    setWindowOpacity(m_dOpacity);
}

// This only asks for removal. The panel itself stays alive until the receiver of
// signalTerminatePannel acts, and a close event takes the same path through eventFilter.
void MainPanel::closeWindow()
{
    if (m_nID == 0)
        stopEasyInstall();
    emit signalTerminatePannel(m_nID);
}

// The panel to delete is found through sender(), not through the id, so this has to be run by a
// signal connection; where sender() is null it does nothing.
void MainPanel::terminateFromUser(quint16)
{
    // Asked from inside this panel's own slots and close handler: the object goes once they are
    // done.
    if (QObject *origin = sender())
        origin->deleteLater();
}

void MainPanel::setTitleName(QString title)
{
    if (!m_pTitleBar)
        return;
    m_pTitleBar->setTitle(title);
    // Only the window title falls back to the application name; the title bar itself shows the
    // empty text.
    setWindowTitle(title.isEmpty() ? QGlobalConfig::GetInstance()->GetLogoInfo()->app_name : title);
}

void MainPanel::slotFirstTabName(QString name)
{
    setTitleName(name);
}

// ---- Tabs and side panel ------------------------------------------------------------------------

void MainPanel::setHiddenTabBar(bool hidden)
{
    if (m_pTabWidget)
        m_pTabWidget->setHiddenTabBar(hidden);
}

int MainPanel::getExistPanelCount(int kind) const
{
    int count = 0;
    forEachDisplay([&count, kind](DispPanel *panel) {
        if (panel->GetPrimaryClassification() == kind)
            ++count;
    });
    return count;
}

// Without a tab widget the answer is false, while a tab widget without a bar gives true, as there
// is no target to be on.
bool MainPanel::isCursorOnTabWithEmptyArea() const
{
    if (!m_pTabWidget)
        return false;
    QTabBar *bar = m_pTabWidget->tabBar();
    if (!bar)
        return true;
    const QPoint cursor = QCursor::pos();
    QRect target;
    // A hidden tab bar offers nothing to aim at, so the title bar takes its place. Both rectangles
    // are mapped to global coordinates because the cursor position is global.
    if (m_bDetached && bar->isHidden() && m_pTitleBar)
        target = QRect(m_pTitleBar->mapToGlobal(QPoint(0, 0)), m_pTitleBar->size());
    else
        target = QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    return !target.contains(cursor);
}

bool MainPanel::isCursorOnTabWithEmptyArea(bool useTitle) const
{
    if (!m_pTabWidget)
        return false;
    QTabBar *bar = m_pTabWidget->tabBar();
    if (!bar)
        return true;
    if (!m_bDetached)
        return isCursorOnTabWithEmptyArea();
    qCDebug(lcFrame, "error : tab count %d", m_pTabWidget->count());
    QRect target;
    // The title bar also becomes the target when there are no tabs or the tab bar has no area,
    // even if useTitle is false. In the remaining cases the plain overload decides.
    if (m_pTitleBar && (m_pTabWidget->count() == 0 || bar->geometry().isEmpty() || useTitle))
        target = QRect(m_pTitleBar->mapToGlobal(QPoint(0, 0)), m_pTitleBar->size());
    else
        return isCursorOnTabWithEmptyArea();
    return !target.contains(QCursor::pos());
}

void MainPanel::slotTabAttachRequested(int, DispPanel *panel)
{
    if (!panel)
        return;
    // The panel travels as an address in the last argument, so the receiver has to turn it back
    // into a DispPanel pointer.
    if (m_pContainer)
        m_pContainer->COMMAND(0, 0, reinterpret_cast<long long>(panel));
    // Counted after the command, since handing over the display can take away this panel's last
    // tab; an empty frame then asks to be removed.
    if (m_pTabWidget && m_pTabWidget->count() == 0)
        emit signalTerminatePannel(m_nID);
}

void MainPanel::slotTabAttachAllRequested(DispList panels)
{
    if (panels.isEmpty())
        return;
    // The address is that of this call's own copy of the list, so it is valid only until this slot
    // returns and the receiver must not keep it.
    if (m_pContainer)
        m_pContainer->COMMAND(0, 1, reinterpret_cast<long long>(&panels));
    if (m_pTabWidget && m_pTabWidget->count() == 0)
        emit signalTerminatePannel(m_nID);
}

void MainPanel::slotToggleSideVisible()
{
    if (!m_pSplitter || !m_pSideWidget)
        return;
    // If the handle has never been moved there are no saved sizes yet, so the present ones are
    // taken as the starting point.
    if (m_savedSplitterSizes.isEmpty())
        m_savedSplitterSizes = m_pSplitter->sizes();
    int total = 0;
    for (int size : m_savedSplitterSizes)
        total += size;
    const int sideIndex = m_pSplitter->indexOf(m_pSideWidget);
    const int dispIndex = m_pSplitter->indexOf(m_pDispWidget);
    // A side panel dragged to zero width still counts as visible, so simply toggling it would hide
    // something the operator already cannot see. This case widens it instead of hiding it.
    if (m_pSideWidget->isVisible() && sideIndex >= 0 && sideIndex < m_savedSplitterSizes.size()
        && m_savedSplitterSizes.at(sideIndex) == 0 && dispIndex >= 0) {
        // The handle was dragged to the edge: give the side panel its width back.
        const int side = skinMetric(m_pSkin, 10, 260);
        QList<int> sizes = m_pSplitter->sizes();
        sizes[sideIndex] = side;
        // The total stays the same: saved sizes of 0 and 1280 with a side width of 260 become 260
        // and 1020.
        sizes[dispIndex] = total - side;
        m_pSplitter->setSizes(sizes);
        m_savedSplitterSizes = m_pSplitter->sizes();
        return;
    }
    // isHidden() tells whether the side panel itself was hidden, whatever the state of the windows
    // above it, so the toggle does not depend on the frame being on screen.
    m_bSideVisible = m_pSideWidget->isHidden();
    m_pSideWidget->setVisible(m_bSideVisible);
}

void MainPanel::slotSplitterMoved(int, int)
{
    if (m_pSplitter)
        m_savedSplitterSizes = m_pSplitter->sizes();
}

void MainPanel::adjustScreenLockDialog()
{
    if (!m_pLockDlg)
        return;
    // window() is the top-level window, so for an embedded panel the lock dialog is centred over
    // the main window and not over the panel alone.
    QWidget *window = this->window();
    const QRect frame = window->frameGeometry();
    m_pLockDlg->move(frame.center() - QPoint(m_pLockDlg->width() / 2, m_pLockDlg->height() / 2));
}

// A visit must not add or remove tabs: if it closed the tab at index 1, the one from index 2 would
// move to 1 and be passed over.
void MainPanel::forEachDisplay(const std::function<void(DispPanel *)> &visit) const
{
    if (!m_pTabWidget)
        return;
    for (int i = 0; i < m_pTabWidget->count(); ++i) {
        if (DispPanel *panel = m_pTabWidget->Display(i))
            visit(panel);
    }
}

void MainPanel::stopEasyInstall()
{
    if (!m_pSidePanel)
        return;
    if (UI::PxDeviceTreeView *tree = m_pSidePanel->getDeviceTreePtr(); tree && tree->IsDoingEasyInstall())
        tree->stopEasyInstall();
}

// ---- Dialogs ----------------------------------------------------------------------------------

void MainPanel::slotAboutDlg()
{
    stopEasyInstall();
    AboutDlg dialog(nullptr, Qt::WindowFlags(), m_pContainer, QString());
    dialog.m_sVersion = QStringLiteral("2.0.1.37");
    dialog.m_sPlatform = QStringLiteral("x64");
    dialog.m_sDate = QStringLiteral("2019.05.02");
    dialog.m_sIconPath = QGlobalConfig::GetInstance()->GetLogoInfo()->exec_icon;
    dialog.initialize();
    dialog.exec();
}

void MainPanel::slotPreference()
{
    stopEasyInstall();
    // The gate refuses users who may not change the preferences, and sets the activity log's
    // retention period from the record once the dialog closes.
    UI::OpenPreferenceDialog();
}

void MainPanel::slotParentMove()
{
    adjustScreenLockDialog();
}

// ---- Events -----------------------------------------------------------------------------------

bool MainPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Close) {
        if (m_nID == 0)
            stopEasyInstall();
        emit signalTerminatePannel(m_nID);
        // Ignoring the event and returning true keeps Qt from closing the window itself; whether
        // and when the panel goes is left to the receiver of the signal.
        event->ignore();
        return true;
    }
    return UI::PixmapWidget::eventFilter(watched, event);
}

void MainPanel::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves full screen by the same routes as callFullScreen(false). The key still goes on
    // to the base class afterwards.
    if (event->key() == Qt::Key_Escape) {
        if (m_bDetached)
            setWindowMode(4);
        else if (m_pContainer)
            m_pContainer->COMMAND(3, 0, 0);
    }
    UI::PixmapWidget::keyPressEvent(event);
}

void MainPanel::resizeEvent(QResizeEvent *event)
{
    UI::PixmapWidget::resizeEvent(event);
}

void MainPanel::changeEvent(QEvent *event)
{
    UI::PixmapWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    const Qt::WindowStates now = windowState();
    qCDebug(lcFrame) << "WindowState" << now;
    if (now == Qt::WindowNoState)
        return;
    // The displays are told only when the state really changed: from normal to minimised each gets
    // its hide action, and from minimised to full screen each gets its show action.
    if (now & Qt::WindowMinimized) {
        if (now != old)
            forEachDisplay([](DispPanel *panel) { panel->ExecuteHideAction(); });
    } else if (m_pTabWidget && now != old) {
        forEachDisplay([](DispPanel *panel) { panel->ExecuteShowAction(); });
    }
}

} // namespace REZEZIVED2
