/*
 * Keeps display panels in tabs: it creates them by kind, limits how many may be open, closes them,
 * and hands them over when they are detached or moved. A request from a menu action or a closing
 * panel runs through addDisplay and CreatePanel, which picks a free number, shows a refusal or
 * asks the registered factory for the panel. TabBar sends move and detach requests back as queued
 * signals, and close buttons arrive through a signal mapper. Initialize must succeed before the
 * bar, menu and mapper exist, so the other methods check these for null. The parent window pointer
 * is shared state guarded by a mutex.
 */
#include "TabWidget.h"

#include "DispPanel.h"
#include "MainFrameCallback.h"
#include "MainPanel.h"
#include "Policy/Authority.h"
#include "TabBar.h"

#include "Config/GlobalConfig.h"
#include "Config/LogoInfo.h"
#include "Container/VxContainer.h"
#include "DisplayPanelFactory.h"
#include "MainWindowLink.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PsButton.h"
#include "Widgets/PxMenu.h"
#include "skin/SkinEntry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPainter>
#include <QSignalMapper>

// With QtInfoMsg as the threshold, the qCDebug lines here stay silent until a logging rule enables
// debug output for this category.
Q_LOGGING_CATEGORY(lcTabWidget, "ruridure.mainframe.tabs", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// The kinds a request or a count stands for.
QList<int> KindsOf(EPrimaryClassification kind)
{
    // Panels carry the resolved value that CreatePanel gives them, not the request value. A count
    // for ePrimaryFirstFreeLive therefore has to be widened to 0 to 3, while a specific kind
    // stands for itself alone.
    switch (kind) {
    case ePrimaryFirstFreeLive:
        return {0, 1, 2, 3};
    case ePrimaryFirstFreePlayback:
        return {5, 6};
    case ePrimaryFirstFreeMap:
        return {10, 11, 12, 13, 14};
    case ePrimaryDecoderRequest:
        return {17};
    case ePrimaryNone:
        return {};
    default:
        return {int(kind)};
    }
}

// The range tests here and in IsMap rely on the values of one family being consecutive in the
// enumeration.
bool IsLive(int kind)
{
    return kind >= ePrimaryLive1 && kind <= ePrimaryLive4;
}

bool IsPlayback(int kind)
{
    return kind == ePrimaryPlayback1 || kind == ePrimaryPlayback2;
}

bool IsMap(int kind)
{
    return kind >= ePrimaryMap1 && kind <= ePrimaryMap5;
}

// The logged-in user's authority with the bits every lookup grants; -1 when nobody with a record
// is logged in.
qint64 LoginAuthority()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const TySpUserInfo user = config->GetUserByID(config->Get_LoginUser());
    // A missing record gives -1 rather than 0, so that slotClosedDisplay can tell "nobody to
    // choose for" from "a user without rights".
    if (!user)
        return -1;
    return qint64(QGlobalConfig::EffectiveAuthority(user->authority));
}

bool HasRight(qint64 authority, quint64 bit)
{
    // The sign has to be tested before the cast: -1 as quint64 has all bits set and would pass for
    // every right.
    if (authority < 0)
        return false;
    return HasAuthority(quint64(authority), bit);
}

bool IsLprEdition()
{
    // This depends on the product's model code and not on the user, so the LPR panel is offered
    // without a check of an authority bit.
    return IsFuncSupportLPR(QGlobalConfig::GetInstance()->GetLogoInfo()->model_code);
}

// The limits of the families, as the main window sets them; its fixed numbers when a process
// has no main window (a test, a harness), so that none is made just to ask.
unsigned int LiveMax()
{
    const IMainWindowLink *window = IMainWindowLink::Get();
    return window ? window->GetLivePanelMaxCount() : 4;
}
unsigned int PlaybackMax()
{
    const IMainWindowLink *window = IMainWindowLink::Get();
    return window ? window->GetPlaybackPanelMaxCount() : 2;
}
unsigned int MapMax()
{
    const IMainWindowLink *window = IMainWindowLink::Get();
    return window ? window->GetMapPanelMaxCount() : 5;
}
unsigned int DecoderMax()
{
    const IMainWindowLink *window = IMainWindowLink::Get();
    return window ? window->GetDecoderPanelMaxCount() : 1;
}

// One factory serves all tab widgets of the process. While it is null, CreatePanel returns null
// without showing a refusal.
IDisplayPanelFactory *g_panelFactory = nullptr; // GUI thread only

} // namespace

TabWidget::TabWidget(QWidget *parent, VxContainer *container, MainFrame_callback *callback, unsigned short flags)
    : QTabWidget(parent)
    , m_pContainer(container)
    , m_pCallback(callback)
    , m_nFlags(flags)
{
    // The static initialiser runs once per process, with the first tab widget. Queued connections
    // look argument types up by name, so DispList is registered both with and without its
    // namespace.
    static const bool registered = [] {
        qRegisterMetaType<DispList>("DispList");
        qRegisterMetaType<DispList>("REZEZIVED2::DispList");
        qRegisterMetaType<DispPanel *>("REZEZIVED2::DispPanel*");
        return true;
    }();
    Q_UNUSED(registered)
    setDocumentMode(true);
    Initialize();
}

TabWidget::~TabWidget()
{
    DeleteAllDispPanel();
    delete m_pCloseMapper;
    m_pCloseMapper = nullptr;
    delete m_pMenu;
    m_pMenu = nullptr;
}

// Returns false, with nothing created, when the container or its skin is missing. Each group of
// objects is built only if its pointer is still null, so a second call neither duplicates widgets
// nor connects the signals twice.
bool TabWidget::Initialize()
{
    if (!m_pContainer || !m_pContainer->GetSkinEntry())
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    if (QColor *colour = m_pSkin->get_define_color(10))
        m_clrBackground = *colour;
    setAcceptDrops(true);

    if (!m_pCloseMapper) {
        // The mapper has no parent, which is why the destructor deletes it.
        m_pCloseMapper = new QSignalMapper(nullptr);
        connect(m_pCloseMapper, &QSignalMapper::mappedWidget, this, &TabWidget::slotTabCloseRequested);
    }

    if (!m_pTabBar) {
        m_pTabBar = new TabBar(this, m_pContainer, 20, 4);
        // Qt requires a custom tab bar to be set before the first tab is added. setMovable comes
        // after it because it acts on the bar in place at that moment; Qt's own tab dragging is
        // turned off since TabBar does the dragging itself.
        setTabBar(m_pTabBar);
        setMovable(false);
        m_pTabBar->SetMainFlag(IsMainTabWidget());
        m_pTabBar->SetFont(m_pSkin->get_font(6), m_pSkin->get_skin_text_color(0), m_pSkin->get_skin_text_color(1));
        m_pTabBar->SetTabHeight(int(m_pSkin->get_coordinate_size(3)));
        GUI_SKIN::ButtonImages *header = m_pSkin->get_button_image(0);
        // The colours are taken only when the skin entry flags them as present and the pointer is
        // set; otherwise the bar keeps the colours it has.
        if (header && (header->flags & 0x20) && header->colors)
            m_pTabBar->SetBackgroundColors(header->colors->normal, header->colors->hover, header->colors->selected);
        GUI_SKIN::PixmapImages *moving = m_pSkin->get_pixmap_image(0);
        GUI_SKIN::PixmapImages *joining = m_pSkin->get_pixmap_image(1);
        m_pTabBar->SetDragPixmap(moving ? moving->image : nullptr, joining ? joining->image : nullptr);

        connect(this, &QTabWidget::tabCloseRequested, this, &TabWidget::slotTabCloseRequestedidx);
        // Queued here and for tabMoveRequested, so that the tab is taken out only after the code
        // that emitted the request has returned to the event loop. By then the tabs may have
        // changed, so the slots check the index again.
        connect(m_pTabBar, &TabBar::tabDetachRequested, this, &TabWidget::slotTabDetachRequested, Qt::QueuedConnection);
        connect(this, &QTabWidget::currentChanged, this, &TabWidget::slotCurrentChanged);
        connect(m_pTabBar, &TabBar::tabMoveRequested, this, &TabWidget::slotMoveTabPanel, Qt::QueuedConnection);
    }

    if (!m_pActCloseDisplay) {
        auto makeAction = [this](const QString &text, void (TabWidget::*slot)()) {
            auto *action = new QAction(text, this);
            action->setToolTip(text);
            connect(action, &QAction::triggered, this, slot);
            return action;
        };
        m_pActCloseDisplay = makeAction(tr("Close Display"), &TabWidget::slotActCloseDisplay);
        m_pActAddLive = makeAction(tr("Add Live"), &TabWidget::slotActAddDisplay);
        m_pActAddPlayback = makeAction(tr("Add Playback"), &TabWidget::slotActAddPalyback);
        m_pActAddStatus = makeAction(tr("Add Status"), &TabWidget::slotActAddStatus);
        m_pActAddLog = makeAction(tr("Add Log"), &TabWidget::slotActAddLog);
        m_pActAddMap = makeAction(tr("Add Map"), &TabWidget::slotActAddMap);
        m_pActAddEvent = makeAction(tr("Add Event"), &TabWidget::slotActAddEvent);
        m_pActAddDecoder = makeAction(tr("Add DEC"), &TabWidget::slotActAddDecoderControl);
        m_pActAddLPR = makeAction(tr("Add LPR"), &TabWidget::slotActAddLPR);
    }

    if (!m_pMenu)
        m_pMenu = new QPxMenu(this);
    setUsesScrollButtons(false);
    return true;
}

void TabWidget::setParentWindow(QWidget *parent)
{
    QMutexLocker locker(&m_mtParent);
    // A parent that is not a MainPanel is stored as null.
    m_pParentWindow = qobject_cast<MainPanel *>(parent);
}

MainPanel *TabWidget::getParentWindow()
{
    QMutexLocker locker(&m_mtParent);
    return m_pParentWindow;
}

// Null for an empty widget, for an index out of range and for a page that is not a DispPanel, so
// callers need only one check.
DispPanel *TabWidget::Display(int index) const
{
    if (count() <= 0)
        return nullptr;
    return qobject_cast<DispPanel *>(widget(index));
}

DispPanel *TabWidget::currentDisplay() const
{
    return qobject_cast<DispPanel *>(currentWidget());
}

// Compares the exact value, unlike getExistPanelCount: a first-free request value is not widened
// to its family here. Returns -1 when no tab matches.
int TabWidget::GetTabIndex(EPrimaryClassification kind) const
{
    for (int i = 0; i < count(); ++i) {
        if (DispPanel *panel = Display(i); panel && panel->GetPrimaryClassification() == kind)
            return i;
    }
    return -1;
}

// With ownTabsOnly the tabs of this widget are counted; without it the container is asked, and no
// container counts as 0. CreatePanel uses the container's answer because its limits reach beyond
// this one widget.
unsigned short TabWidget::getExistPanelCount(EPrimaryClassification kind, bool ownTabsOnly)
{
    if (!ownTabsOnly)
        return m_pContainer ? static_cast<unsigned short>(m_pContainer->COMMAND(0, 2, kind)) : 0;
    const QList<int> kinds = KindsOf(kind);
    unsigned short found = 0;
    for (int i = 0; i < count(); ++i) {
        DispPanel *panel = Display(i);
        if (panel && kinds.contains(panel->GetPrimaryClassification()))
            ++found;
    }
    return found;
}

bool TabWidget::IsKindAvailable(EPrimaryClassification kind)
{
    // The live, playback, decoder, event, log, status, map and plate-recognition panels have their classes.
    return kind == ePrimaryFirstFreeLive || IsLive(kind) || kind == ePrimaryFirstFreePlayback || IsPlayback(kind)
        || kind == ePrimaryDecoderRequest || kind == ePrimaryDecoder || kind == ePrimaryEvent || kind == ePrimaryLog
        || kind == ePrimaryFirstFreeMap || IsMap(kind) || kind == ePrimaryLPR || kind == ePrimaryStatus;
}

// The numbers shown start at 1 in each family, hence the different offsets: playback value 5 gives
// 5 - 4 = 1 and map value 12 gives 12 - 9 = 3. A kind without a title gives an empty string.
QString TabWidget::TitleOfKind(EPrimaryClassification kind)
{
    if (IsLive(kind))
        return tr("Live %1").arg(int(kind) + 1);
    if (IsPlayback(kind))
        return tr("Playback") + QString::number(int(kind) - 4);
    if (IsMap(kind))
        return tr("Map") + QString::number(int(kind) - 9);
    switch (kind) {
    case ePrimaryStatus:
        return tr("Status");
    case ePrimaryLog:
        return tr("Log");
    case ePrimaryEvent:
        return tr("Event");
    case ePrimaryDecoderRequest:
    case ePrimaryDecoder:
        return tr("DEC");
    case ePrimaryLPR:
        return tr("LPR");
    default:
        return QString();
    }
}

void TabWidget::showRefusal(const QString &text)
{
    auto *box = new QColorMessageBox(QColorMessageBox::Information, QString(), text, QColorMessageBox::DoneOnly,
                                     nullptr, m_pSkin);
    // exec blocks in a nested event loop until the user closes the box, so CreatePanel returns its
    // null only after that. The box has no parent and is deleted here.
    box->exec();
    delete box;
}

void TabWidget::SetPanelFactory(IDisplayPanelFactory *factory)
{
    g_panelFactory = factory;
}

IDisplayPanelFactory *TabWidget::PanelFactory()
{
    return g_panelFactory;
}

// Turns a request into a concrete kind, checks the limits and has the factory build the panel.
// Null means an unknown kind, a refusal the user has already seen, or a factory that is missing or
// returned nothing. The panel is not yet in a tab: addDisplay does that.
DispPanel *TabWidget::CreatePanel(EPrimaryClassification kind, QString)
{
    if (kind < ePrimaryFirstFreeLive || kind > ePrimaryLPR || kind == ePrimaryNone)
        return nullptr;
    if (!IsKindAvailable(kind))
        return nullptr;

    const unsigned int requested = getExistPanelCount(kind, false);
    // The first value of the family no main panel shows; -1 when all are open.
    auto firstFree = [this](int first, int last) {
        // Takes the lowest gap, not the value after the highest. With live values 0 and 2 open,
        // value 0 is taken and value 1 is free, so 1 is returned and the panel is titled "Live 2".
        for (int value = first; value <= last; ++value) {
            if (getExistPanelCount(EPrimaryClassification(value), false) == 0)
                return value;
        }
        return -1;
    };

    int resolved = kind;
    QString refusal;
    if (kind == ePrimaryFirstFreeLive) {
        resolved = firstFree(ePrimaryLive1, ePrimaryLive4);
        // Both tests are needed: all numbers can be in use, or the configured maximum can be
        // reached while a number is still free. The -1 from firstFree always sets a refusal, so it
        // never reaches the cast to a kind further down.
        if (resolved < 0 || requested >= LiveMax())
            refusal = tr("No More Live Display can be added");
    } else if (IsLive(kind)) {
        // A specific value meets the family's maximum with the count of that value alone.
        if (requested >= LiveMax())
            refusal = tr("No More Live Display can be added");
    } else if (kind == ePrimaryFirstFreePlayback) {
        resolved = firstFree(ePrimaryPlayback1, ePrimaryPlayback2);
        if (resolved < 0 || requested >= PlaybackMax())
            refusal = tr("No More Playback Display can be added");
    } else if (IsPlayback(kind)) {
        if (requested >= PlaybackMax())
            refusal = tr("No More Playback Display can be added");
    } else if (kind == ePrimaryFirstFreeMap) {
        resolved = firstFree(ePrimaryMap1, ePrimaryMap5);
        if (resolved < 0 || requested >= MapMax())
            refusal = tr("No More Map Display can be added");
    } else if (IsMap(kind)) {
        if (requested >= MapMax())
            refusal = tr("No More Map Display can be added");
    } else if (kind == ePrimaryDecoderRequest || kind == ePrimaryDecoder) {
        // The request counts the open decoder panels, so both meet the one maximum.
        resolved = ePrimaryDecoder;
        if (requested >= DecoderMax())
            refusal = tr("No More Decoder Display can be added");
    } else if (requested != 0) {
        // The remaining kinds have no number and no configurable maximum: one open panel is enough
        // to refuse the next.
        switch (kind) {
        case ePrimaryStatus:
            refusal = tr("No More Status Display can be added");
            break;
        case ePrimaryLog:
            refusal = tr("No More Log Display can be added");
            break;
        case ePrimaryEvent:
            refusal = tr("No More Event Display can be added");
            break;
        default:
            refusal = tr("No More LPR Display can be added");
            break;
        }
    }
    if (!refusal.isEmpty()) {
        qCDebug(lcTabWidget).noquote() << "panel refused" << int(kind) << refusal;
        showRefusal(refusal);
        return nullptr;
    }

    const auto value = EPrimaryClassification(resolved);
    // count() is the index the new panel will get, because addDisplay appends its tab at the end.
    DispPanel *panel = g_panelFactory
        ? g_panelFactory->CreateDisplayPanel(value, this, m_pContainer, m_pCallback, count())
        : nullptr;
    if (!panel)
        return nullptr;
    // The name has to be set before the panel is returned, as addDisplay reads it back for the tab
    // title.
    panel->SetDisplayName(TitleOfKind(value));
    // Sends the panel's events through eventFilter first, which decides about drags and drops over
    // it.
    panel->installEventFilter(this);
    panel->SetPrimaryClassification(value);
    return panel;
}

QWidget *TabWidget::makeCloseButton()
{
    auto *button = new UI::PsButton(this, 0, QStringLiteral("Main min Button"));
    // Without a skin or its button entry the button is still returned, only without images, so
    // each tab gets a button that the closing code can find.
    if (GUI_SKIN::ButtonImages *images = m_pSkin ? m_pSkin->get_button_image(8) : nullptr)
        button->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled, 5);
    button->setToolTip(tr("tab close"));
    button->setToolTipDuration(3000);
    return button;
}

// Opens a panel in a new last tab and makes it current. Null means CreatePanel gave none, and the
// tabs are then unchanged.
DispPanel *TabWidget::addDisplay(EPrimaryClassification kind)
{
    DispPanel *panel = CreatePanel(kind, QString());
    if (!panel)
        return nullptr;
    {
        QMutexLocker locker(&m_mtParent);
        panel->SetMainPanel(m_pParentWindow);
    }
    // Panels that close themselves for lack of a right declare the signal; the event panel never does.
    if (panel->metaObject()->indexOfSignal("signalChangeLiveClose()") >= 0)
        connect(panel, SIGNAL(signalChangeLiveClose()), this, SLOT(slotClosedDisplay()));
    const int index = addTab(panel, panel->GetDisplayName());
    qCDebug(lcTabWidget).noquote() << "panel added" << panel->GetPrimaryClassification() << panel->GetDisplayName();
    QWidget *button = makeCloseButton();
    tabBar()->setTabButton(index, QTabBar::RightSide, button);
    // The first page of an empty widget becomes current inside addTab, before its button exists,
    // so the buttons are brought up to date once it is set.
    if (m_pTabBar)
        m_pTabBar->UpdateColseButtons();
    if (auto *push = qobject_cast<QAbstractButton *>(button); push && m_pCloseMapper) {
        // The mapper passes on the button itself, not a tab index, which would go stale. A button
        // made for tab 3 still finds its tab after tab 0 is closed and its own has become tab 2.
        connect(push, &QAbstractButton::clicked, m_pCloseMapper, qOverload<>(&QSignalMapper::map));
        m_pCloseMapper->setMapping(push, button);
    }
    setCurrentIndex(index);
    AlighDisplayIdx();
    // The bar may have been hidden while there was a single tab, by removeTabAt or setFullScreen.
    if (count() > 1)
        tabBar()->show();
    return panel;
}

// Takes in an existing panel, from another tab widget or from this one, at the tab under the mouse
// or at the end when there is none. It checks no limits, since no panel is created.
DispPanel *TabWidget::AttachDisplay(DispPanel *panel)
{
    if (!panel)
        return nullptr;
    {
        // Out of its old page stack first: a panel moved within this tab widget leaves its tab.
        QMutexLocker locker(&m_mtParent);
        panel->setParent(m_pParentWindow);
    }
    // Must be read after the panel has left its old tab, so that the index fits the bar as it is
    // now. With tabs A, B, C and A being moved, the bar holds B, C; a cursor over C gives 1 and
    // the result is B, A, C.
    const int under = m_pTabBar ? m_pTabBar->CurrentSelectIndex() : -1;
    const int index
        = under >= 0 ? insertTab(under, panel, panel->GetDisplayName()) : addTab(panel, panel->GetDisplayName());
    {
        QMutexLocker locker(&m_mtParent);
        panel->SetCallback(m_pCallback);
        panel->SetMainPanel(m_pParentWindow);
    }
    // The buttons are set again on the tabs after the new one, so that each follows its tab.
    for (int i = index + 1; i < count(); ++i) {
        if (QWidget *existing = tabBar()->tabButton(i, QTabBar::RightSide))
            tabBar()->setTabButton(i, QTabBar::RightSide, existing);
    }
    // The close button belongs to the tab and not to the panel, so an attached panel needs a new
    // one with its own mapping.
    QWidget *button = makeCloseButton();
    tabBar()->setTabButton(index, QTabBar::RightSide, button);
    if (m_pTabBar)
        m_pTabBar->UpdateColseButtons();
    if (auto *push = qobject_cast<QAbstractButton *>(button); push && m_pCloseMapper) {
        connect(push, &QAbstractButton::clicked, m_pCloseMapper, qOverload<>(&QSignalMapper::map));
        m_pCloseMapper->setMapping(push, button);
    }
    setCurrentIndex(index);
    AlighDisplayIdx();
    return panel;
}

// Writes each panel's current position back into it. It has to run after the tabs have been
// inserted or taken out, because the positions of the tabs behind the change shift.
void TabWidget::AlighDisplayIdx()
{
    for (int i = 0; i < count(); ++i) {
        if (DispPanel *panel = Display(i))
            panel->SetTabIndex(i);
    }
}

void TabWidget::setFullScreen(bool on)
{
    if (DispPanel *panel = currentDisplay())
        panel->setFullScreen(on);
    // Leaving full screen does not always bring the bar back: a widget other than the main one
    // keeps it hidden while it has one tab or none.
    const bool hide = on || (count() <= 1 && !IsMainTabWidget());
    tabBar()->setVisible(!hide);
}

void TabWidget::setHiddenTabBar(bool hidden)
{
    tabBar()->setHidden(hidden);
}

void TabWidget::DeleteAllDispPanel()
{
    while (count() > 0) {
        QWidget *page = widget(0);
        if (!page) {
            // A missing page must still lose its tab, or count() would not fall and the loop would
            // never end.
            removeTab(0);
            continue;
        }
        page->close();
        delete page; // deleting the page removes its tab
        qCDebug(lcTabWidget) << "DeleteAllDispPanel, tabs left:" << count();
    }
    clear();
}

void TabWidget::slotActAddDisplay()
{
    addDisplay(ePrimaryFirstFreeLive);
}

void TabWidget::slotActAddPalyback()
{
    addDisplay(ePrimaryFirstFreePlayback);
}

void TabWidget::slotActAddStatus()
{
    addDisplay(ePrimaryStatus);
}

void TabWidget::slotActAddLog()
{
    addDisplay(ePrimaryLog);
}

void TabWidget::slotActAddMap()
{
    addDisplay(ePrimaryFirstFreeMap);
}

void TabWidget::slotActAddEvent()
{
    addDisplay(ePrimaryEvent);
}

void TabWidget::slotActAddDecoderControl()
{
    addDisplay(ePrimaryDecoderRequest);
}

void TabWidget::slotActAddLPR()
{
    addDisplay(ePrimaryLPR);
}

void TabWidget::slotActCloseDisplay()
{
    if (!m_pMenu)
        return;
    // The menu stored the click position in this widget's coordinates, so it is mapped to the bar
    // before the lookup. The signal leads to slotTabCloseRequestedidx, which ignores the -1 of a
    // click that hit no tab.
    const QPoint at = m_pMenu->property("mouseRightClickPos").toPoint();
    const int index = tabBar()->tabAt(tabBar()->mapFrom(this, at));
    emit tabCloseRequested(index);
}

// The shared end of closing and detaching. With deletePanel false the page stays alive, as
// removeTab does not delete it, and the caller must already hold its pointer. The caller also
// checks the index.
void TabWidget::removeTabAt(int index, bool deletePanel)
{
    QWidget *button = tabBar()->tabButton(index, QTabBar::RightSide);
    // Has to happen before removeTab: afterwards this index belongs to the next tab and would give
    // the wrong button.
    if (button && m_pCloseMapper)
        m_pCloseMapper->removeMappings(button);
    QWidget *page = widget(index);
    removeTab(index);
    if (!deletePanel || !page)
        return;
    // The left neighbour becomes current: closing tab 2 selects tab 1. Closing tab 0 passes -1,
    // which Qt ignores, so the selection made by removeTab stays.
    setCurrentIndex(index - 1);
    page->hide();
    delete page;

    if (count() != 1)
        return;
    {
        QMutexLocker locker(&m_mtParent);
        bool embedded = IsMainTabWidget();
        // When there is a main window, its list decides: only the first main panel counts as
        // embedded and keeps its bar for a single tab. Without one, the answer of IsMainTabWidget
        // stands.
        if (IMainWindowLink *window = IMainWindowLink::Get()) {
            const QList<MainPanel *> panels = window->GetMainPanel();
            embedded = !panels.isEmpty() && panels.first() == m_pParentWindow;
        }
        if (!embedded)
            tabBar()->hide();
    }
    DispPanel *remaining = Display(0);
    // Sent whenever a deletion leaves one tab, whether or not the bar was hidden.
    emit signalFirstTabName(remaining ? remaining->GetDisplayName() : tabText(0));
}

void TabWidget::slotTabCloseRequested(QWidget *closeButton)
{
    // The last tab cannot be closed through this slot or through slotTabCloseRequestedidx.
    if (count() <= 1 || !closeButton)
        return;
    for (int i = 0; i < count(); ++i) {
        if (tabBar()->tabButton(i, QTabBar::RightSide) == closeButton) {
            removeTabAt(i, true);
            return;
        }
    }
}

void TabWidget::slotTabCloseRequestedidx(int index)
{
    if (count() <= 1 || index < 0 || index >= count())
        return;
    // A tab without a button on its right side is treated as not closable.
    if (!tabBar()->tabButton(index, QTabBar::RightSide))
        return;
    removeTabAt(index, true);
}

// Takes the panel out of its tab without deleting it and offers it to the receiver of
// tabAttachRequested. If the panel was being edited as a custom layout, editing is enabled again
// only after that signal has been sent.
void TabWidget::slotTabDetachRequested(int index)
{
    qCDebug(lcTabWidget, "slotTabDetachRequested : %d", index);
    if (index < 0 || index >= count())
        return;
    auto *panel = qobject_cast<DispPanel *>(widget(index));
    removeTabAt(index, false);
    AlighDisplayIdx();
    const bool custom
        = m_pTabBar && m_pTabBar->IsEnableCustomLayout() && panel && m_pTabBar->GetCustomLayoutDispPanel() == panel;
    if (!panel)
        return;
    emit tabAttachRequested(index, panel);
    if (custom && IMainWindowLink::Get())
        IMainWindowLink::Get()->EnableCustomLayout(panel);
}

void TabWidget::slotTabDetachAllRequested()
{
    qCDebug(lcTabWidget) << "slotTabDetachAllRequested";
    DispList panels;
    // The panels are collected first because removal shifts the indexes. Collection stops at the
    // first page that is not a DispPanel, and that page and those behind it keep their tabs.
    for (int i = 0; i < count(); ++i) {
        auto *panel = qobject_cast<DispPanel *>(widget(i));
        if (!panel)
            break;
        panels.append(panel);
    }
    // Tab 0 is removed each time: with three panels collected, each removal moves the next one to
    // the front.
    for (int i = 0; i < panels.size() && count() > 0; ++i)
        removeTabAt(0, false);
    DispPanel *custom = nullptr;
    if (m_pTabBar && m_pTabBar->IsEnableCustomLayout())
        custom = m_pTabBar->GetCustomLayoutDispPanel();
    AlighDisplayIdx();
    emit tabAttachAllRequested(panels);
    if (custom && IMainWindowLink::Get())
        IMainWindowLink::Get()->EnableCustomLayout(custom);
}

void TabWidget::slotMoveTabPanel(int index)
{
    // An index that is no longer valid gives a null panel, which AttachDisplay ignores.
    AttachDisplay(Display(index));
}

void TabWidget::slotCurrentChanged(int index)
{
    if (m_pTabBar)
        m_pTabBar->SetCloseButtonTab(index);
}

// Opens a substitute when a panel reports that it closed itself and no more than one tab is there.
// The first right that matches wins: an authority of 0xA0 holds both 0x20 and 0x80 and gets a
// playback panel, not a status panel.
void TabWidget::slotClosedDisplay()
{
    if (tabBar()->count() > 1)
        return;
    const qint64 authority = LoginAuthority();
    if (authority < 0)
        return; // nobody with a record is logged in: nothing to choose by
    if (HasRight(authority, 0x1))
        addDisplay(ePrimaryFirstFreeLive);
    else if (HasRight(authority, 0x20))
        addDisplay(ePrimaryFirstFreePlayback);
    else if (HasRight(authority, 0x80))
        addDisplay(ePrimaryStatus);
    else if (HasRight(authority, 0x100))
        addDisplay(ePrimaryLog);
    else if (HasRight(authority, 0x400))
        addDisplay(ePrimaryFirstFreeMap);
    else if (IsLprEdition())
        addDisplay(ePrimaryLPR);
}

// Sees the events of the panels before they do; returning true keeps an event from the panel.
bool TabWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DragEnter) {
        event->accept();
        return true;
    }
    // source() is null when the drag began in another application. Such drops are refused, while
    // drops from within this one go on to the panel.
    if (event->type() == QEvent::Drop && !static_cast<QDropEvent *>(event)->source()) {
        event->ignore();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

void TabWidget::mousePressEvent(QMouseEvent *event)
{
    QTabWidget::mousePressEvent(event);
}

void TabWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTabWidget::mouseReleaseEvent(event);
}

void TabWidget::mouseMoveEvent(QMouseEvent *event)
{
    QTabWidget::mouseMoveEvent(event);
}

void TabWidget::keyPressEvent(QKeyEvent *event)
{
    QTabWidget::keyPressEvent(event);
}

void TabWidget::enterEvent(QEvent *event)
{
    QTabWidget::enterEvent(event);
}

void TabWidget::leaveEvent(QEvent *event)
{
    QTabWidget::leaveEvent(event);
}

// The base class is not called, so the tab widget's own frame is not drawn and only the background
// colour shows.
void TabWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_rcPaint = rect();
    painter.fillRect(m_rcPaint, m_clrBackground);
}

void TabWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_pMenu)
        return;
    // The menu is refilled at each opening, so a change of user or rights shows the next time.
    m_pMenu->clear();
    const qint64 authority = LoginAuthority();
    QTabBar *bar = tabBar();
    const QPoint inBar = bar->mapFrom(this, event->pos());
    // With tabs open the menu appears only over the bar; an empty widget offers it anywhere, so
    // that a first panel can be added.
    if (!bar->geometry().contains(event->pos()) && bar->count() > 0)
        return;
    // Closing is offered only when the click hit a tab, not the free part of the bar.
    if (bar->count() > 0 && bar->tabAt(inBar) >= 0) {
        m_pMenu->addAction(m_pActCloseDisplay);
        m_pMenu->addSeparator();
    }
    struct Entry
    {
        QAction *action;
        quint64 bit;
        EPrimaryClassification kind;
    };
    const Entry entries[] = {
        {m_pActAddLive, 0x1, ePrimaryFirstFreeLive},
        {m_pActAddPlayback, 0x20, ePrimaryFirstFreePlayback},
        {m_pActAddStatus, 0x80, ePrimaryStatus},
        {m_pActAddLog, 0x100, ePrimaryLog},
        {m_pActAddMap, 0x400, ePrimaryFirstFreeMap},
        {m_pActAddEvent, 0x800, ePrimaryEvent},
        {m_pActAddDecoder, 0x1000, ePrimaryDecoderRequest},
    };
    for (const Entry &entry : entries) {
        // Without a logged-in user HasRight refuses each entry, so none of these actions is added.
        if (IsKindAvailable(entry.kind) && HasRight(authority, entry.bit))
            m_pMenu->addAction(entry.action);
    }
    if (IsLprEdition() && IsKindAvailable(ePrimaryLPR))
        m_pMenu->addAction(m_pActAddLPR);
    m_pMenu->move(event->globalPos());
    // show() returns at once, so the click position is kept on the menu for slotActCloseDisplay to
    // find the tab later.
    m_pMenu->setProperty("mouseRightClickPos", event->pos());
    m_pMenu->show();
}

void TabWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        for (int i = 0; i < count(); ++i) {
            QWidget *page = widget(i);
            if (!page)
                continue;
            for (QLabel *label : page->findChildren<QLabel *>()) {
                // The label's present text serves as the lookup key. Text without a translation
                // comes back unchanged, so labels with other content keep it.
                if (!label->text().isEmpty())
                    label->setText(QCoreApplication::translate("TabWidget", label->text().toUtf8().constData()));
            }
        }
    }
    QTabWidget::changeEvent(event);
}

} // namespace REZEZIVED2
