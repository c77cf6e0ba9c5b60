/*
 * Provides a tree view with its item model and filter proxy, plus palette and mouse-event helpers
 * that the table view uses too. Search text goes from slotKeyboardSearch() into the proxy, whose
 * filterAcceptsRow() keeps the ancestors of a match and asks through a signal for them to be
 * expanded. Focus and hover handlers set their flag and request a viewport repaint. During that
 * repaint drawItems() puts the background image down before QTreeView draws the rows.
 */
#include "PxTreeView.h"

#include "Widgets/PxDragData.h"
#include "Widgets/PxViewHeader.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>

namespace UI {

void setPaletteBrushAllGroups(QWidget *widget, QPalette::ColorRole role, const QBrush &brush)
{
    QPalette palette = widget->palette();
    // Without a colour group, setBrush() covers active, inactive and disabled alike, so the look
    // does not change when the window loses focus.
    palette.setBrush(role, brush);
    widget->setPalette(palette);
}

// The position is rounded to whole pixels, so 10.6 becomes 11. This constructor takes no screen
// position; Qt fills in the current cursor position instead.
QMouseEvent pxCopyMouseEvent(const QMouseEvent *event)
{
    return QMouseEvent(event->type(), QPointF(event->localPos().toPoint()), event->button(), event->buttons(),
                       event->modifiers());
}

// This helper and the next need the full QPxViewHeader type only here, so callers can do with a
// forward declaration. Neither checks for null.
int pxViewHeaderHeight(const QPxViewHeader *viewHeader)
{
    return viewHeader->sizeHint().height();
}

void pxSetViewHeaderGeometry(QPxViewHeader *viewHeader, const QRect &rect)
{
    viewHeader->setGeometry(rect);
}

// ---- model ----

QPxTreeItemModel::QPxTreeItemModel(QObject *parent)
    : QPxDragItemModel(kPxTreeDragFormat, parent)
{ }

QPxTreeItemModel::~QPxTreeItemModel() = default;

Qt::ItemFlags QPxTreeItemModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QStandardItemModel::flags(index);
    // The invalid index keeps the flags QStandardItemModel gives it; drag and drop are added for
    // real items.
    if (index.isValid())
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

// The value is stored without a range check and signalled even when it has not changed.
void QPxTreeItemModel::SetCount(int count)
{
    m_nCount = count;
    emit signalCountChange(m_nCount);
}

void QPxTreeItemModel::IncreaseCount()
{
    ++m_nCount;
    emit signalCountChange(m_nCount);
}

void QPxTreeItemModel::DecreaseCount()
{
    // The count stops at zero, but the signal is still sent, repeating the 0.
    if (m_nCount > 0)
        --m_nCount;
    emit signalCountChange(m_nCount);
}

// ---- proxy ----

QPxTreeItemProxyModel::QPxTreeItemProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Edits to existing source data do not sort or filter again by themselves; setting the pattern
    // or invalidating the proxy does.
    setDynamicSortFilter(false);
}

QPxTreeItemProxyModel::~QPxTreeItemProxyModel() = default;

bool QPxTreeItemProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    if (QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent))
        return true;
    const QModelIndex rowIndex = sourceModel()->index(source_row, 0, source_parent);
    const int children = sourceModel()->rowCount(rowIndex);
    for (int child = 0; child < children; ++child) {
        if (filterAcceptsRow(child, rowIndex)) {
            // Sent while filtering is still running, and with a source index, so a receiver must
            // map it before handing it to the view. The deepest ancestor is announced first, since
            // the recursion returns from below. A row that matches by itself sends nothing. The
            // cast is needed because the signal is not const.
            emit const_cast<QPxTreeItemProxyModel *>(this)->signalExpandIndex(rowIndex, true);
            return true;
        }
    }
    return false;
}

bool QPxTreeItemProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QSortFilterProxyModel::lessThan(left, right);
}

// ---- view ----

QPxTreeView::QPxTreeView(QWidget *parent)
    : QPxViewBase(parent)
{
    init();
}

QPxTreeView::~QPxTreeView() = default;

void QPxTreeView::init()
{
    header()->hide();
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // QTreeView then measures one row and uses its height for all, which is fast on large trees
    // but requires every row to be equally high.
    setUniformRowHeights(true);
    setWindowOpacity(m_dDrawOpacity);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrameShape(QFrame::NoFrame);
    // Editing starts with the platform's edit key alone, so a double click does not open an
    // editor.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    header()->setCascadingSectionResizes(true);
    setPaletteBrushAllGroups(viewport(), viewport()->backgroundRole(), QBrush(Qt::NoBrush));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->hide();
    horizontalScrollBar()->resize(0, 0);
    // Made here, so a second call of init() would connect both slots twice.
    connect(this, &QTreeView::expanded, this, &QPxTreeView::slotExpanded);
    connect(this, &QTreeView::collapsed, this, &QPxTreeView::slotCollapsed);
    installEventFilter(this);
}

void QPxTreeView::setDrawOpacity(double opacity)
{
    m_dDrawOpacity = opacity;
    setWindowOpacity(opacity);
    viewport()->setWindowOpacity(opacity);
    // The opacity is read by drawItems(), so it shows only after a repaint.
    viewport()->update();
}

void QPxTreeView::drawItems(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setOpacity(m_dDrawOpacity);
    QPixmap *image = getCurrentBackgroundImg();
    // With no image for the current state, the view stays transparent behind its rows.
    if (!image)
        return;
    const QMargins m = getCurrentBackgroundImgMargin();
    const QRect r = event->rect();
    painter.drawPixmap(QRect(r.left() + m.left(), r.top() + m.top(), r.width() - m.left() - m.right(),
                             r.height() - m.top() - m.bottom()),
                       *image);
}

// Counts the ancestors: a top-level item has depth 0, its grandchild 2. An invalid index has no
// parent and gives 0 as well.
int QPxTreeView::GetModelDepth(QAbstractItemModel *model, const QModelIndex &index)
{
    Q_UNUSED(model)
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return depth;
}

QSize QPxTreeView::getHeaderSizeHint() const
{
    return columnHeaderSizeHint();
}

QModelIndexList QPxTreeView::selectedIndexes() const
{
    return QTreeView::selectedIndexes();
}

void QPxTreeView::slotlEditBtnSelChange(bool bSelect)
{
    m_bEditBtnSelected = bSelect;
}

void QPxTreeView::slotKeyboardSearch(QString search)
{
    // Remembered even when the model is not the proxy and no filter can be set.
    m_sSearchText = search;
    if (auto *proxy = qobject_cast<QPxTreeItemProxyModel *>(model()))
        proxy->setFilterRegularExpression(
            QRegularExpression(QRegularExpression::escape(search), QRegularExpression::CaseInsensitiveOption));
}

void QPxTreeView::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = !m_bPressed;
    QMouseEvent copy = pxCopyMouseEvent(event);
    QTreeView::mousePressEvent(&copy);
    // The base class has worked on the copy; ignoring the original lets Qt offer the press to the
    // parent widget.
    event->ignore();
}

void QPxTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
}

void QPxTreeView::focusInEvent(QFocusEvent *event)
{
    m_bFocus = true;
    viewport()->update();
    QTreeView::focusInEvent(event);
}

void QPxTreeView::focusOutEvent(QFocusEvent *event)
{
    clearFocus();
    m_bFocus = false;
    // Losing focus also ends the pressed state.
    m_bPressed = false;
    viewport()->update();
    QTreeView::focusOutEvent(event);
}

void QPxTreeView::enterEvent(QEvent *event)
{
    // Hover is not taken while the view has focus, so the flag can stay off with the cursor
    // inside.
    if (!m_bFocus) {
        m_bHover = true;
        viewport()->update();
    }
    QTreeView::enterEvent(event);
}

void QPxTreeView::leaveEvent(QEvent *event)
{
    m_bHover = false;
    viewport()->update();
    QTreeView::leaveEvent(event);
}

void QPxTreeView::paintEvent(QPaintEvent *event)
{
    drawItems(event);
    QTreeView::paintEvent(event);
}

void QPxTreeView::resizeEvent(QResizeEvent *event)
{
    if (m_pViewHeader)
        placeViewHeader();
    else
        QTreeView::resizeEvent(event);
    // Runs with or without a view header, after the geometry step above, and gets the viewport's
    // new size.
    columnWidthResize(event->size());
}

void QPxTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        emit signalShowContextMenu(QCursor::pos(), index);
    event->ignore();
}

void QPxTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeView::dragLeaveEvent(event);
}

void QPxTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
}

// Leaving this empty removes the branch lines and expand arrows. Items still expand and collapse,
// and the indentation remains.
void QPxTreeView::drawBranches(QPainter *, const QRect &, const QModelIndex &) const { }

void QPxTreeView::slotExpanded(QModelIndex) { }

void QPxTreeView::slotCollapsed(QModelIndex) { }

} // namespace UI
