/*
 * Folds and unfolds stacked sections and divides the height among them. A click on a header
 * reaches slotHeaderClicked(), which toggles the contents and emits signalToggleContents(). The
 * box answers in slotItemContentsVisibleChanged(): it counts the unfolded sections, shares out the
 * height, enables or disables the splitter handles and swaps the size policies of the splitter
 * area and the filler. Adding or removing a section, or calling setContentsVisible(), triggers
 * none of this, so the caller has to invoke that slot afterwards. Sections are kept in the order
 * added, and their splitter positions are looked up with indexOf().
 */
#include "PxToolBox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QSplitterHandle>
#include <QVBoxLayout>

#include <algorithm>

namespace UI {

QPxToolBoxSplitter::QPxToolBoxSplitter(QWidget *parent)
    : QSplitter(parent)
{ }

QPxToolBoxSplitter::QPxToolBoxSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{ }

void QPxToolBoxSplitter::moveSplitterEx(int pos, int index)
{
    // QSplitter keeps moveSplitter() protected; this opens it to the box.
    moveSplitter(pos, index);
}

QPxToolBoxItem::QPxToolBoxItem(QWidget *header, QWidget *contents, QWidget *parent)
    : PixmapWidget(parent, QString())
    , m_header(header)
    , m_contents(contents)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    m_contents->setContentsMargins(0, 0, 0, 0);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_contents->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_contents);
    adjustSize();
    // The header is known only as a QWidget, so the signal is looked up by name at run time. A
    // header without clicked() brings a warning from Qt and cannot be folded by clicking.
    connect(m_header, SIGNAL(clicked()), this, SLOT(slotHeaderClicked()));
}

QSize QPxToolBoxItem::sizeHint() const
{
    return QWidget::sizeHint();
}

void QPxToolBoxItem::slotHeaderClicked()
{
    // isHidden() tells whether the contents themselves were hidden, so it also works while the
    // window is not shown. The change comes before the signal because receivers count the new
    // state.
    m_contents->setVisible(m_contents->isHidden());
    emit signalToggleContents();
}

void QPxToolBoxItem::setContentsVisible(bool visible)
{
    m_contents->setVisible(visible);
}

bool QPxToolBoxItem::getContentsVisible() const
{
    return !m_contents->isHidden();
}

// Header and contents both get the event, so they can change their look with the section as a
// whole, even when the cursor is over just one of them. sendEvent() delivers at once and leaves
// the event with its owner.
void QPxToolBoxItem::forward(QEvent *event)
{
    QCoreApplication::sendEvent(m_header, event);
    QCoreApplication::sendEvent(m_contents, event);
}

void QPxToolBoxItem::mousePressEvent(QMouseEvent *event)
{
    PixmapWidget::mousePressEvent(event);
}

void QPxToolBoxItem::enterEvent(QEvent *event)
{
    forward(event);
    PixmapWidget::enterEvent(event);
}

void QPxToolBoxItem::leaveEvent(QEvent *event)
{
    forward(event);
    PixmapWidget::leaveEvent(event);
}

void QPxToolBoxItem::focusInEvent(QFocusEvent *event)
{
    forward(event);
    PixmapWidget::focusInEvent(event);
}

void QPxToolBoxItem::focusOutEvent(QFocusEvent *event)
{
    forward(event);
    PixmapWidget::focusOutEvent(event);
}

QPxToolBox::QPxToolBox(QWidget *parent)
    : QWidget(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_contentsLayout(new QVBoxLayout)
    , m_topWidget(new QWidget(this))
    , m_bottomWidget(new QWidget(this))
    , m_splitter(new QPxToolBoxSplitter(Qt::Vertical, m_topWidget))
{
    m_splitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // With no sections yet this gives the spare height to the filler. It needs both widgets and
    // the splitter to exist already.
    slotItemContentsVisibleChanged();
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setOpaqueResize(true);
    m_splitter->setContentsMargins(0, 0, 0, 0);
    m_splitter->setHandleWidth(1);
    m_mainLayout->addWidget(m_topWidget);
    m_mainLayout->addWidget(m_bottomWidget);
    setContentsMargins(0, 0, 0, 0);
    for (QVBoxLayout *layout : {m_mainLayout, m_contentsLayout}) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    m_contentsLayout->addWidget(m_splitter);
    m_topWidget->setLayout(m_contentsLayout);
    if (parentWidget())
        m_splitter->setMinimumHeight(parentWidget()->sizeHint().height());
    connect(m_splitter, &QSplitter::splitterMoved, this, &QPxToolBox::slotSplitterMoved);
}

void QPxToolBox::addToolBoxItem(QPxToolBoxItem *item)
{
    m_items.append(item);
    // The splitter becomes the item's parent. This must come before setCollapsible(), which needs
    // the item's index in the splitter.
    m_splitter->addWidget(item);
    m_splitter->setCollapsible(m_splitter->indexOf(item), false);
    connect(item, &QPxToolBoxItem::signalToggleContents, this, &QPxToolBox::slotItemContentsVisibleChanged);
}

void QPxToolBox::removeTollBoxItem(QPxToolBoxItem *item)
{
    if (!m_items.removeOne(item))
        return;
    disconnect(item, &QPxToolBoxItem::signalToggleContents, this, &QPxToolBox::slotItemContentsVisibleChanged);
    // Clearing the parent is what takes the widget out of the splitter; it also hides the item
    // until it is shown again.
    item->setParent(nullptr);
}

void QPxToolBox::setToolBoxDirection(QBoxLayout::Direction direction)
{
    m_contentsLayout->setDirection(direction);
}

int QPxToolBox::getVisibleItemCount() const
{
    int count = 0;
    for (const QPxToolBoxItem *item : m_items)
        count += item->getContentsVisible() ? 1 : 0;
    return count;
}

QPxToolBoxItem *QPxToolBox::sectionAt(int index) const
{
    // An index out of range, or a widget that is not a section, gives null.
    return qobject_cast<QPxToolBoxItem *>(m_splitter->widget(index));
}

// Hints {100, 20, 100} with the middle section folded and 51 free pixels give 25 each with 1 left
// over, so {125, 20, 126}. With no unfolded section, or a free height of zero or less, the hints
// come back unchanged. A missing flag counts as folded.
QList<int> QPxToolBox::shareHeights(const QList<int> &hints, const QList<bool> &unfolded, int free)
{
    const int n = int(std::count(unfolded.begin(), unfolded.end(), true));
    int each = 0;
    int rest = 0;
    if (n > 0 && free > 0) {
        each = free / n;
        rest = free % n;
    }
    QList<int> sizes;
    int seen = 0;
    for (int i = 0; i < hints.size(); ++i) {
        int size = hints.at(i);
        if (i < unfolded.size() && unfolded.at(i)) {
            size += each;
            if (++seen == n)
                size += rest;
        }
        sizes.append(size);
    }
    return sizes;
}

void QPxToolBox::adjustSplitterChildWidgetSize(int visibleCount)
{
    // Starting from the current sizes keeps the entry of any splitter widget that is not in
    // m_items.
    QList<int> sizes = m_splitter->sizes();
    // The splitter's size hint leaves out its handles (the first is never shown), so they are taken
    // off here; otherwise the shares overshoot and the splitter squeezes them unevenly.
    const int handles = qMax(0, m_splitter->count() - 1) * m_splitter->handleWidth();
    // Splitter area and filler are added up because the filler gives up its space once a section
    // unfolds. With heights 300 and 100, a hint of 250 and two one-pixel handles, 148 pixels are
    // free.
    const int free = visibleCount > 0
        ? m_topWidget->height() + m_bottomWidget->height() - m_splitter->sizeHint().height() - handles
        : 0;
    QList<int> hints;
    QList<bool> unfolded;
    for (QPxToolBoxItem *item : qAsConst(m_items)) {
        // Layouts skip hidden widgets, so a folded section's hint is just its header height.
        hints.append(item->sizeHint().height());
        unfolded.append(item->getContentsVisible());
        splitterHandleStatusChange(m_splitter->indexOf(item));
    }
    const QList<int> shared = shareHeights(hints, unfolded, free);
    for (int i = 0; i < shared.size(); ++i) {
        const int index = m_splitter->indexOf(m_items.at(i));
        if (index >= 0 && index < sizes.size())
            sizes[index] = shared.at(i);
    }
    m_splitter->setSizes(sizes);
}

void QPxToolBox::splitterHandleStatusChange(int index)
{
    const int count = m_splitter->count();
    // QSplitter puts handle i above widget i, so the handle below this section is index + 1. It
    // can be dragged only while this section is unfolded.
    if (index >= 0 && index < count - 1) {
        if (QPxToolBoxItem *section = sectionAt(index))
            m_splitter->handle(index + 1)->setEnabled(section->getContentsVisible());
    }
    // When everything from here down is folded, dragging the handle above would have nothing to
    // resize. Sections are visited top down, so this overrides the enabling done for the section
    // above.
    if (index >= 0 && index <= count && isOverIndexAllInvisible(index)) {
        if (QSplitterHandle *above = m_splitter->handle(index))
            above->setEnabled(false);
    }
}

bool QPxToolBox::isOverIndexAllInvisible(int index) const
{
    const int count = m_splitter->count();
    // An index equal to the count is allowed: the range is then empty and the result is true.
    if (index < 0 || index > count)
        return false;
    for (int i = index; i < count; ++i) {
        QPxToolBoxItem *section = sectionAt(i);
        if (section && section->getContentsVisible())
            return false;
    }
    return true;
}

void QPxToolBox::slotItemContentsVisibleChanged()
{
    const int n = getVisibleItemCount();
    adjustSplitterChildWidgetSize(n);
    // The two policies change as a pair, so just one of the areas expands and takes the spare
    // height.
    if (n > 0) {
        m_topWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        m_bottomWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    } else {
        m_topWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        m_bottomWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }
}

void QPxToolBox::slotSplitterMoved(int pos, int index)
{
    QPxToolBoxItem *section = sectionAt(index);
    if (!section || index >= m_splitter->count() - 1 || section->getContentsVisible())
        return;
    // A folded section keeps its header height by pushing the next handle along: moved to 120 with
    // a 24-pixel header, the next handle goes to 144. That move emits splitterMoved again, so the
    // slot runs on through adjoining folded sections until it meets an unfolded or the last one.
    m_splitter->moveSplitterEx(pos + section->sizeHint().height(), index + 1);
}

} // namespace UI
