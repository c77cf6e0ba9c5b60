/*
 * Draws a flat tab strip, turns mouse drags on its tabs into requests and carries four
 * layout-editing buttons at its right end. A press records the tab and the point, a move beyond
 * the drag distance raises a floating DragWidget, and the release removes it and emits
 * tabMoveRequested or tabDetachRequested; the bar itself moves no tab. Button clicks are passed on
 * as signals that SetEnableCustomLayout connects to the panel being edited. CheckCustomLayoutBtns
 * shows the buttons only while that panel is current and the bar is wide enough, so it runs again
 * after resizes and tab changes.
 */
#include "TabBar.h"

#include "DispPanel.h"
#include "MainPanel.h"
#include "TabWidget.h"

#include "Container/VxContainer.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>

namespace REZEZIVED2 {

namespace {

// The mouse event again with its position on whole pixels, for the base class.
QMouseEvent roundedCopy(const QMouseEvent *event)
{
    return QMouseEvent(event->type(), QPointF(event->localPos().toPoint()), event->windowPos(), event->screenPos(),
                       event->button(), event->buttons(), event->modifiers(), event->source());
}

} // namespace

// --- DragWidget ---------------------------------------------------------------------------------

DragWidget::DragWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // The widget follows the cursor during a drag, so it must not take activation, focus or mouse
    // events from the tab bar that runs the drag.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void DragWidget::setColors(QColor border)
{
    m_clrBorder = border;
}

void DragWidget::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    update();
}

// Only the pointers are kept, so both pixmaps must outlive the widget. A missing or null normal
// picture leaves the size as it was.
void DragWidget::setPixmap(QPixmap *normal, QPixmap *attach)
{
    m_pNormal = normal;
    m_pAttach = attach;
    if (m_pNormal && !m_pNormal->isNull())
        setFixedSize(m_pNormal->size());
}

// The widget takes the size of the new mode's picture. An unknown mode has no picture and keeps
// the old size.
void DragWidget::exchangeMode(unsigned char mode)
{
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    QPixmap *image = mode == ModeNormal ? m_pNormal : mode == ModeAttach ? m_pAttach : nullptr;
    if (image && !image->isNull())
        setFixedSize(image->size());
    update();
}

// In normal mode the widget sits beside the cursor, in attach mode it is centred on it. With the
// cursor at (300, 200) and a widget of 120 x 80, that gives (310, 210) and (240, 160).
void DragWidget::moveDragWidget(QPoint global)
{
    if (m_nMode == ModeNormal)
        move(global + QPoint(10, 10));
    else if (m_nMode == ModeAttach)
        move(global - QPoint(width() / 2, height() / 2));
    else
        move(global);
}

void DragWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_dOpacity);
    QPixmap *image = m_nMode == ModeNormal ? m_pNormal : m_nMode == ModeAttach ? m_pAttach : nullptr;
    if (image && !image->isNull()) {
        const QPoint origin((width() - image->width()) / 2, (height() - image->height()) / 2);
        painter.drawPixmap(origin, *image);
    }
    if (m_nMode == ModeAttach) {
        // A QRect made from two points includes both corners, hence the -1: with a width of 100
        // and an inset of 2 the frame runs from x = 2 to x = 97.
        m_rcFrame = QRect(QPoint(m_nInset, m_nInset), QPoint(width() - 1 - m_nInset, height() - 1 - m_nInset));
        painter.setPen(QPen(m_clrBorder, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rcFrame);
    }
}

// --- TabBar ---------------------------------------------------------------------------------------

TabBar::TabBar(QWidget *parent, VxContainer *container, int, int style)
    : QTabBar(parent)
    , m_pContainer(container)
    , m_nStyle(style)
{
    Initialize();
}

// The drag widget has no parent and would outlive the bar unless deleted here. The buttons and
// their box are children of the bar; deleting them first is allowed, as Qt takes a deleted child
// off its parent's list.
TabBar::~TabBar()
{
    deleteDragWidget();
    for (QWidget *&button : m_pLayoutBtns) {
        delete button;
        button = nullptr;
    }
    delete m_pBtnBox;
    m_pBtnBox = nullptr;
}

// Without a container nothing is set up and there are no layout buttons, which is why later code
// tests each button pointer.
bool TabBar::Initialize()
{
    if (!m_pContainer)
        return false;
    setAcceptDrops(true);
    setDocumentMode(true);
    setTabsClosable(false);
    setUsesScrollButtons(true);
    setMouseTracking(true);
    QPalette palette = this->palette();
    // All three colour groups need the empty brush, or the bar would get a background again when
    // its window becomes inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    CreateLayoutControl();
    return true;
}

// The box doubles as the mark that the buttons exist, so a second call does nothing. Without a
// skin entry no buttons are made.
void TabBar::CreateLayoutControl()
{
    if (m_pBtnBox || !m_pContainer || !m_pContainer->GetSkinEntry())
        return;
    GUI_SKIN::CSkinEntry *skin = m_pContainer->GetSkinEntry();
    m_pBtnBox = new QHBoxLayout(this);
    // The expanding spacer takes all free width and so pushes the buttons to the right end.
    m_pBtnBox->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    const QString labels[4] = {tr("Merge"), tr("Unmerge"), tr("Save Layout"), tr("Cancel")};
    const unsigned int images[4] = {96, 97, 98, 99};
    QFont *font = skin->get_font(18);
    const QFontMetrics metrics(font ? *font : this->font());
    // These buttons draw their icon beside the label in the skin's font 35: measured in font 18
    // alone, their labels were cut off ("Mer", "Save Layo"), so each takes at least what it draws.
    QFont *drawn = skin->get_font(35);
    const QFontMetrics drawnMetrics(drawn ? *drawn : this->font());
    for (int i = 0; i < 4; ++i) {
        GUI_SKIN::ButtonImages *icon = skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(images[i]));
        const int iconWidth = icon && icon->normal ? icon->normal->width() : 0;
        // The larger of two widths wins. If a label measures 40 in font 18 and 52 in font 35 and
        // its icon is 16 wide, the choice is between 40 + 20 = 60 and 16 + 52 + 4 = 72, so the
        // button gets 72.
        const int needed = iconWidth + drawnMetrics.horizontalAdvance(labels[i]) + 4;
        const QSize size(qMax(metrics.horizontalAdvance(labels[i]) + 20, needed), 18);
        QOrviaButton *button = CreateOrviaButton(4, size, labels[i], images[i], eImgType_ButtonImage, this);
        QWidget *widget = button;
        if (!widget)
            widget = new QWidget(this); // the factory lacks the kind: an inert place holder
        // The index ties labels, images and the connections below together: 0 merge, 1 unmerge, 2
        // save, 3 cancel. Changing one order means changing all.
        m_pLayoutBtns[i] = widget;
        m_pBtnBox->addWidget(widget);
        m_pBtnBox->addSpacing(10);
        widget->hide();
    }
    m_pBtnBox->setContentsMargins(0, 14, 10, 14);
    m_pBtnBox->setSpacing(0);
    // The cast gives null for a place holder, which then simply stays unconnected.
    if (auto *button = qobject_cast<QAbstractButton *>(m_pLayoutBtns[0]))
        connect(button, &QAbstractButton::clicked, this, &TabBar::slotClickedMerge);
    if (auto *button = qobject_cast<QAbstractButton *>(m_pLayoutBtns[1]))
        connect(button, &QAbstractButton::clicked, this, &TabBar::slotClickedUnmerge);
    if (auto *button = qobject_cast<QAbstractButton *>(m_pLayoutBtns[2]))
        connect(button, &QAbstractButton::clicked, this, &TabBar::slotClickedSaveLayout);
    if (auto *button = qobject_cast<QAbstractButton *>(m_pLayoutBtns[3]))
        connect(button, &QAbstractButton::clicked, this, &TabBar::slotClickedCancelLayout);
}

QWidget *TabBar::GetLayoutButton(int index) const
{
    return index >= 0 && index < 4 ? m_pLayoutBtns[index] : nullptr;
}

// A null argument keeps the current value. The font is copied twice on purpose: setFont serves the
// base class's size hints, m_font the drawing in paintEvent.
void TabBar::SetFont(QFont *font, QColor *normalText, QColor *currentText)
{
    if (font) {
        m_font = *font;
        setFont(m_font);
    }
    if (normalText)
        m_clrText = *normalText;
    if (currentText)
        m_clrCurrentText = *currentText;
}

void TabBar::SetBackgroundColors(QColor normal, QColor hover, QColor current)
{
    m_clrNormal = normal;
    m_clrHover = hover;
    m_clrCurrent = current;
    update();
}

// A valid picture is stored even if the other one is not; false only reports that at least one was
// missing. The pointers are kept, so the caller must keep the pixmaps alive.
bool TabBar::SetDragPixmap(QPixmap *normal, QPixmap *attach)
{
    bool both = true;
    if (normal && !normal->isNull())
        m_pDragNormal = normal;
    else
        both = false;
    if (attach && !attach->isNull())
        m_pDragAttach = attach;
    else
        both = false;
    return both;
}

QSize TabBar::tabSizeHint(int index) const
{
    const QSize base = QTabBar::tabSizeHint(index);
    // The margin counts on both sides: a base width of 80 with a margin of 12 gives 104. The
    // height is fixed and ignores the base class.
    return QSize(base.width() + 2 * m_nTabMargin, m_nTabHeight);
}

// Gives -1 when the cursor is not over a tab.
int TabBar::CurrentSelectIndex()
{
    return tabAt(mapFromGlobal(QCursor::pos()));
}

// At most one tab shows its close button, the one in m_nCloseBtnTab. Tabs without a widget on the
// right side are passed over.
void TabBar::UpdateColseButtons()
{
    for (int i = 0; i < count(); ++i) {
        if (QWidget *button = tabButton(i, QTabBar::RightSide))
            button->setVisible(i == m_nCloseBtnTab);
    }
    CheckCustomLayoutBtns();
}

void TabBar::SetCloseButtonTab(int index)
{
    if (index < 0 || index >= count())
        return;
    m_nCloseBtnTab = index;
    UpdateColseButtons();
}

void TabBar::CheckCustomLayoutBtns()
{
    // Leaves the buttons as they are while editing is off or they are switched off; hiding them is
    // then up to ShowLayoutBtns(false).
    if (!m_bCustomLayout || !m_bShowLayoutBtns)
        return;
    auto *tabs = qobject_cast<TabWidget *>(parentWidget());
    DispPanel *panel = m_pCustomLayoutPanel;
    MainPanel *home = panel ? panel->GetMainPanel() : nullptr;
    // The edited panel may belong to another window, so that window's tab widget tells whether the
    // panel is current; the bar's own parent is only the fallback.
    TabWidget *homeTabs = home && home->GetTabWidget() ? home->GetTabWidget() : tabs;
    const bool current = panel && homeTabs && homeTabs->currentWidget() == panel;
    bool show = false;
    if (current) {
        // The four buttons appear together or not at all. Tabs of 300 in total and four buttons of
        // 70 need 10 + 300 + 280 = 590, so a bar 589 wide hides them.
        int needed = 10;
        for (int i = 0; i < count(); ++i)
            needed += tabRect(i).width();
        for (QWidget *button : m_pLayoutBtns)
            needed += button ? button->width() : 0;
        show = width() >= needed;
    }
    for (QWidget *button : m_pLayoutBtns) {
        if (button)
            button->setVisible(show);
    }
}

void TabBar::ShowLayoutBtns(bool show)
{
    // The flag must be stored before the check, which returns at once while it is false.
    m_bShowLayoutBtns = show;
    if (show) {
        CheckCustomLayoutBtns();
        return;
    }
    for (QWidget *button : m_pLayoutBtns) {
        if (button)
            button->hide();
    }
}

void TabBar::SetEnableCustomLayout(bool enable, DispPanel *panel)
{
    if (enable == m_bCustomLayout && panel == m_pCustomLayoutPanel)
        return;
    // By signature, so that a panel kind's own editing slots are reached.
    if (enable && panel) {
        // The slot names stand without Qt's leading code digit, because indexOfSlot expects the
        // bare signature.
        static const char *const pairs[4][2] = {
            {SIGNAL(signalClickedMerge()), "slotActMerge()"},
            {SIGNAL(signalClickedUnmerge()), "slotActUnmerge()"},
            {SIGNAL(signalClickedSaveLayout()), "slotActSaveLayout()"},
            {SIGNAL(signalClickedCancelLayout()), "slotActCancelLayout()"},
        };
        for (const auto &pair : pairs) {
            // A panel kind without the slot has nothing to do for that button.
            if (panel->metaObject()->indexOfSlot(pair[1]) < 0)
                continue;
            // A connect by string wants the digit that the SLOT macro would put in front, so it is
            // added here by hand.
            const QByteArray slot = QByteArray::number(QSLOT_CODE) + pair[1];
            // UniqueConnection refuses a pair that already exists, so enabling the same panel
            // again cannot make one click run its slot twice.
            connect(this, pair[0], panel, slot.constData(), Qt::UniqueConnection);
        }
    } else if (!enable && m_pCustomLayoutPanel) {
        // The panel bound earlier is disconnected, not the argument, which may be null or another
        // one when editing ends. A null method removes each slot of that panel from the signal.
        DispPanel *bound = m_pCustomLayoutPanel;
        disconnect(this, SIGNAL(signalClickedMerge()), bound, nullptr);
        disconnect(this, SIGNAL(signalClickedUnmerge()), bound, nullptr);
        disconnect(this, SIGNAL(signalClickedSaveLayout()), bound, nullptr);
        disconnect(this, SIGNAL(signalClickedCancelLayout()), bound, nullptr);
    }
    m_bCustomLayout = enable;
    m_pCustomLayoutPanel = panel;
}

DispPanel *TabBar::GetCustomLayoutDispPanel() const
{
    return m_pCustomLayoutPanel;
}

void TabBar::slotClickedMerge()
{
    emit signalClickedMerge();
}

void TabBar::slotClickedUnmerge()
{
    emit signalClickedUnmerge();
}

void TabBar::slotClickedSaveLayout()
{
    emit signalClickedSaveLayout();
}

void TabBar::slotClickedCancelLayout()
{
    emit signalClickedCancelLayout();
}

bool TabBar::eventFilter(QObject *watched, QEvent *event)
{
    return QTabBar::eventFilter(watched, event);
}

void TabBar::mousePressEvent(QMouseEvent *event)
{
    const int index = tabAt(event->localPos().toPoint());
    if (index >= 0) {
        // Any mouse button moves the close-button mark to the pressed tab, but only the left one
        // records the start of a possible drag. A press beside the tabs changes none of this.
        m_nCloseBtnTab = index;
        if (event->button() == Qt::LeftButton) {
            m_ptPress = event->localPos().toPoint();
            UpdateColseButtons();
        }
        m_nDragTab = -1;
    }
    // The base class gets a copy, so whether it accepts the event has no effect on the original,
    // which is then ignored and offered to the parent widget.
    QMouseEvent copy = roundedCopy(event);
    QTabBar::mousePressEvent(&copy);
    event->ignore();
}

void TabBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    // The only tab of a main window cannot be dragged; in other windows a single tab can.
    if (count() > 1 || !m_bMain) {
        if (m_bDragging) {
            if (m_pDragWidget) {
                auto *tabs = qobject_cast<TabWidget *>(parentWidget());
                MainPanel *window = tabs ? tabs->getParentWindow() : nullptr;
                if (!window) {
                    event->ignore();
                    return;
                }
                const bool attach
                    = m_pContainer && m_pContainer->COMMAND(1, 0, reinterpret_cast<long long>(window)) != 0;
                // The mode must change before the move, since attach mode centres the widget by
                // the size of the picture just chosen.
                m_pDragWidget->exchangeMode(attach ? DragWidget::ModeAttach : DragWidget::ModeNormal);
                m_pDragWidget->moveDragWidget(event->globalPos());
            }
        } else if (event->buttons() & Qt::LeftButton) {
            const int over = tabAt(pos);
            if (over >= 0) {
                // While the left button is held, the close button follows the tab under the cursor
                // even before a drag begins.
                if (over != m_nCloseBtnTab) {
                    m_nCloseBtnTab = over;
                    UpdateColseButtons();
                }
                const QPoint delta = pos - m_ptPress;
                // The distance is the sum of both directions: with a limit of 10, a move by (6,
                // -4) starts the drag and one by (5, 4) does not.
                if (qAbs(delta.x()) + qAbs(delta.y()) >= QApplication::startDragDistance()) {
                    // The tab is looked up at the press point, since the cursor may have crossed
                    // into a neighbour by now.
                    m_nDragTab = tabAt(m_ptPress);
                    if (m_nDragTab >= 0) {
                        createDragWidget(event->globalPos());
                        m_bDragging = true;
                    }
                }
            }
        }
    }
    QMouseEvent copy = roundedCopy(event);
    QTabBar::mouseMoveEvent(&copy);
    event->ignore();
}

void TabBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Runs on each release, so the floating widget goes away however the drag ends.
    deleteDragWidget();
    m_bDragging = false;
    if (m_nDragTab >= 0) {
        const int tab = m_nDragTab;
        // Reset before the signals, whose slots may remove tabs or close windows and must not find
        // a drag still pending.
        m_nDragTab = -1;
        // A release inside the bar asks for a move, one outside for a detach. The index is that of
        // the dragged tab, not of the target.
        if (rect().contains(event->localPos().toPoint()))
            emit tabMoveRequested(tab);
        else
            emit tabDetachRequested(tab);
    }
    QMouseEvent copy = roundedCopy(event);
    QTabBar::mouseReleaseEvent(&copy);
    event->ignore();
}

void TabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTabBar::mouseDoubleClickEvent(event);
}

void TabBar::createDragWidget(QPoint global)
{
    deleteDragWidget();
    m_pDragWidget = new DragWidget(nullptr);
    GUI_SKIN::CSkinEntry *skin = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    GUI_SKIN::LineInfos *line = skin ? skin->get_skin_line_info(0) : nullptr;
    if (!line)
        return; // without the skin's line the widget stays hidden; the drag still runs
    m_pDragWidget->setColors(line->color);
    m_pDragWidget->SetBorderInset(line->width);
    m_pDragWidget->setPixmap(m_pDragNormal, m_pDragAttach);
    m_pDragWidget->SetOpacity(0.7);
    // Placed before it is shown, so it does not appear elsewhere first. The pixmaps were set
    // earlier because they give the widget its size.
    m_pDragWidget->moveDragWidget(global);
    m_pDragWidget->show();
}

// Does nothing when no widget exists, so callers need not check first.
void TabBar::deleteDragWidget()
{
    if (!m_pDragWidget)
        return;
    m_pDragWidget->close();
    delete m_pDragWidget;
    m_pDragWidget = nullptr;
}

// Replaces the base class's painting entirely; the close buttons are child widgets and draw
// themselves.
void TabBar::paintEvent(QPaintEvent *)
{
    if (count() <= 0)
        return;
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const bool current = i == currentIndex();
        const bool hover = (option.state & QStyle::State_MouseOver) && !current;
        painter.fillRect(option.rect, current ? m_clrCurrent : hover ? m_clrHover : m_clrNormal);
        QFont font = m_font;
        // On Qt 5's weight scale 75 is bold and 50 normal. The current tab and the hovered one
        // share weight and text colour and differ only in their background.
        font.setWeight(current || hover ? 75 : 50);
        painter.setFont(font);
        painter.setPen(current || hover ? m_clrCurrentText : m_clrText);
        painter.drawText(option.rect, Qt::AlignCenter, option.text);
    }
}

void TabBar::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    // The new width may make room for the layout buttons or take it away.
    CheckCustomLayoutBtns();
}

// source() is null for a drag that comes from another application, so only drags begun in this
// program are accepted.
void TabBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TabBar::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TabBar::dropEvent(QDropEvent *) { }

void TabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    // A new tab becomes the one with the close button, but the buttons themselves change only at
    // the next UpdateColseButtons.
    m_nCloseBtnTab = index;
}

void TabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    // The mark goes to the left neighbour: after tab 3 is removed, tab 2 has it. Tab 0 has no such
    // neighbour, so the mark stays as it is.
    if (index != 0) {
        m_nCloseBtnTab = index - 1;
        UpdateColseButtons();
    }
}

} // namespace REZEZIVED2
