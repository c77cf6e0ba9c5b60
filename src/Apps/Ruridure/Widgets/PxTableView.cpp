/*
 * Implements a table view with state-dependent backgrounds, together with its header, item model
 * and filter proxy. On each paint the view lays its background on the viewport through drawItems()
 * and then lets QTableView draw the cells over it. Event handlers keep the focus, hover and
 * pressed flags, while stateIndex() selects the background colour. Search text travels from
 * slotKeyboardSearch() into the proxy's regular expression, and filterAcceptsRow() then decides
 * row by row. Mouse presses go to the Qt base class as a copy, and the received event is ignored
 * so that it travels on to the parent.
 */
#include "PxTableView.h"

#include "Widgets/PxDragData.h"
#include "Widgets/PxTreeView.h"
#include "Widgets/PxViewHeader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>

namespace UI {

// ---- view ----

QPxTableView::QPxTableView(QWidget *parent)
    : QPxViewBase(parent)
{
    init();
}

QPxTableView::~QPxTableView() = default;

void QPxTableView::init()
{
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setShowGrid(false);
    setAttribute(Qt::WA_MouseTracking);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWindowOpacity(m_dDrawOpacity);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrameShape(QFrame::NoFrame);
    // A brush that paints nothing stops the viewport from filling itself, which would hide what
    // lies behind the view.
    setPaletteBrushAllGroups(viewport(), viewport()->backgroundRole(), QBrush(Qt::NoBrush));
    // The view is its own event filter, so eventFilter() sees its events before the handlers below
    // do.
    installEventFilter(this);
}

void QPxTableView::setBackGroundColor(const QColor &normal, const QColor &hover, const QColor &focus)
{
    m_backColor[0] = normal;
    m_backColor[1] = hover;
    m_backColor[2] = focus;
}

QColor QPxTableView::getCurrentBackgroundColor() const
{
    // stateIndex() must stay within 0 to 2, since its result indexes the array unchecked.
    return m_backColor[stateIndex()];
}

void QPxTableView::setDrawOpacity(double opacity)
{
    m_dDrawOpacity = opacity;
    // Window opacity acts on top-level widgets only. In an embedded view the value shows through
    // the painter in drawItems(), from the next repaint on, which is not requested here.
    setWindowOpacity(opacity);
}

QSize QPxTableView::getHorizontalHeaderSizeHint() const
{
    return columnHeaderSizeHint();
}

QModelIndexList QPxTableView::selectedIndexes() const
{
    // QTableView keeps this method protected; the public override lets code outside the view read
    // the selection.
    return QTableView::selectedIndexes();
}

// Whole rows are selected, so each selected row yields one index per visible column. Picking one
// column gives one index per row: two selected rows of three columns give six indexes, of which
// column 0 keeps two. A hidden column gives an empty list.
QModelIndexList QPxTableView::selectedIndexes(int column) const
{
    QModelIndexList result;
    const QModelIndexList all = selectedIndexes();
    for (const QModelIndex &index : all) {
        if (index.column() == column)
            result.append(index);
    }
    return result;
}

void QPxTableView::drawItems(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setOpacity(m_dDrawOpacity);
    const QRect r = event->rect();
    const QColor color = getCurrentBackgroundColor();
    // A colour that was not set is invalid, and the fill is then skipped.
    if (color.isValid())
        painter.fillRect(r, color);
    if (QPixmap *image = getCurrentBackgroundImg()) {
        const QMargins m = getCurrentBackgroundImgMargin();
        painter.drawPixmap(QRect(r.left() + m.left(), r.top() + m.top(), r.width() - m.left() - m.right(),
                                 r.height() - m.top() - m.bottom()),
                           *image);
    }
}

void QPxTableView::slotlEditBtnSelChange(bool bSelect)
{
    m_bEditBtnSelected = bSelect;
}

void QPxTableView::slotKeyboardSearch(QString search)
{
    // Without the proxy class as the view's model, the search text is dropped. Escaping makes
    // "a.b" match a real dot rather than any character, and an empty text becomes an empty
    // pattern, which accepts every row again.
    if (auto *proxy = qobject_cast<QPxTableViewItemProxyModel *>(model()))
        proxy->setFilterRegularExpression(
            QRegularExpression(QRegularExpression::escape(search), QRegularExpression::CaseInsensitiveOption));
}

void QPxTableView::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = !m_bPressed;
    QMouseEvent copy = pxCopyMouseEvent(event);
    QTableView::mousePressEvent(&copy);
    event->ignore();
    // Sent after the base class has handled the press, so a slot sees the current index and
    // selection as the press left them.
    emit signalMousePressEvent();
}

void QPxTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit signalMouseDblClickEvent();
}

void QPxTableView::focusInEvent(QFocusEvent *event)
{
    m_bFocus = true;
    QTableView::focusInEvent(event);
}

void QPxTableView::focusOutEvent(QFocusEvent *event)
{
    clearFocus();
    m_bFocus = false;
    m_bPressed = false;
    QTableView::focusOutEvent(event);
}

void QPxTableView::enterEvent(QEvent *event)
{
    // A focused view does not take the hover flag. If it loses focus with the cursor still inside,
    // hover stays off until the cursor enters again.
    if (!m_bFocus)
        m_bHover = true;
    QTableView::enterEvent(event);
}

void QPxTableView::leaveEvent(QEvent *event)
{
    m_bHover = false;
    QTableView::leaveEvent(event);
}

void QPxTableView::paintEvent(QPaintEvent *event)
{
    // The background has to come first, or it would cover the cells. The painter in drawItems() is
    // closed on return, before QTableView opens its own on the same viewport.
    drawItems(event);
    QTableView::paintEvent(event);
}

void QPxTableView::resizeEvent(QResizeEvent *event)
{
    if (m_pViewHeader)
        placeViewHeader();
    else
        QTableView::resizeEvent(event);
}

void QPxTableView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    // A click beside the rows sends no signal. The index comes from the event's position, whereas
    // the point sent is the cursor's global position, as QMenu::popup() expects.
    if (index.isValid())
        emit signalShowContextMenu(QCursor::pos(), index);
    event->ignore();
}

// ---- header ----

QPxTableViewHeader::QPxTableViewHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // A header is a scroll area whose viewport lies on top of it, so both widgets have to be made
    // transparent.
    for (QWidget *w : {static_cast<QWidget *>(this), viewport()}) {
        w->setAttribute(Qt::WA_TranslucentBackground);
        w->setAttribute(Qt::WA_NoSystemBackground);
        setPaletteBrushAllGroups(w, w->backgroundRole(), QBrush(Qt::transparent));
    }
}

QPxTableViewHeader::~QPxTableViewHeader() = default;

QSize QPxTableViewHeader::sizeHint() const
{
    // A fixed width of -1 means the width is left to QHeaderView. With the defaults, a base hint
    // 80 wide becomes 80 by 24.
    const int width = m_nFixedWidth == -1 ? QHeaderView::sizeHint().width() : m_nFixedWidth;
    return QSize(width, m_nFixedHeight);
}

void QPxTableViewHeader::setTextColor(const QColor &color)
{
    // Set on the viewport because paintEvent() takes the text pen from the viewport's palette.
    setPaletteBrushAllGroups(viewport(), QPalette::Text, color);
}

void QPxTableViewHeader::setBackgroundPixmap(QPixmap *pixmap)
{
    m_pBackgroundPixmap = pixmap;
    viewport()->update();
}

void QPxTableViewHeader::setDrawSeparationLine(bool draw, QColor color, int width)
{
    m_bDrawSeparationLine = draw;
    m_separationLineColor = color;
    m_nSeparationLineWidth = width;
}

void QPxTableViewHeader::mousePressEvent(QMouseEvent *event)
{
    QMouseEvent copy = pxCopyMouseEvent(event);
    QHeaderView::mousePressEvent(&copy);
    event->ignore();
}

void QPxTableViewHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QMouseEvent copy = pxCopyMouseEvent(event);
    QHeaderView::mouseReleaseEvent(&copy);
    event->ignore();
}

void QPxTableViewHeader::mouseMoveEvent(QMouseEvent *event)
{
    QMouseEvent copy = pxCopyMouseEvent(event);
    QHeaderView::mouseMoveEvent(&copy);
    event->ignore();
}

void QPxTableViewHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QPalette palette = viewport()->palette();
    painter.fillRect(rect(), m_backgroundColor.isValid() ? QBrush(m_backgroundColor) : QBrush(Qt::transparent));
    if (m_pBackgroundPixmap)
        painter.drawPixmap(QRect(0, 0, width(), height()), *m_pBackgroundPixmap);
    painter.translate(QApplication::layoutDirection() == Qt::RightToLeft ? offset() : -offset(), 0);
    // Without a model there are no labels to ask for, but the background has been painted by now.
    if (!model())
        return;
    for (int i = 0; i < count(); ++i) {
        QRect r;
        if (orientation() == Qt::Horizontal) {
            const int left = sectionViewportPosition(i);
            // A QRect built from two points includes both corners, hence the -1: a section at 100
            // that is 50 wide covers 100 to 149.
            r = QRect(QPoint(left, 0), QPoint(left + sectionSize(i) - 1, viewport()->height() - 1));
        } else {
            const int top = sectionViewportPosition(i);
            r = QRect(QPoint(0, top), QPoint(viewport()->width() - 1, top + sectionSize(i) - 1));
        }
        painter.save();
        painter.setPen(palette.color(QPalette::Text));
        const QVariant alignment = model()->headerData(i, orientation(), Qt::TextAlignmentRole);
        const int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignCenter);
        // Indentation moves the left edge only, so centred text shifts by half of it: 10 in a
        // 100-wide section moves the centre from 50 to 55.
        painter.drawText(r.adjusted(m_nIndentation, 0, 0, 0), flags,
                         model()->headerData(i, orientation(), Qt::DisplayRole).toString());
        painter.restore();
        // The line goes one pixel before the section, on the last pixel of its predecessor. The
        // first section has no predecessor and gets no line.
        if (m_bDrawSeparationLine && i > 0) {
            painter.save();
            painter.setPen(QPen(m_separationLineColor, m_nSeparationLineWidth));
            if (orientation() == Qt::Horizontal)
                painter.drawLine(r.left() - 1, r.top(), r.left() - 1, r.bottom() + 1);
            else
                painter.drawLine(r.left(), r.top() - 1, r.right(), r.top() - 1);
            painter.restore();
        }
    }
}

// ---- model ----

QPxTableViewItemModel::QPxTableViewItemModel(QObject *parent)
    : QPxDragItemModel(kPxTableDragFormat, parent)
{ }

QPxTableViewItemModel::~QPxTableViewItemModel() = default;

Qt::ItemFlags QPxTableViewItemModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the root, so a drop on the empty area is allowed too; dragging
    // needs a real item.
    Qt::ItemFlags flags = QStandardItemModel::flags(index) | Qt::ItemIsDropEnabled;
    if (index.isValid())
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

// ---- proxy ----

QPxTableViewItemProxyModel::QPxTableViewItemProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

QPxTableViewItemProxyModel::~QPxTableViewItemProxyModel() = default;

// A row stays if it or any descendant matches. Searching "app" keeps a parent "Fruit" because of
// its child "apple"; a child that does not match is still filtered out under a parent that does.
bool QPxTableViewItemProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    if (QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent))
        return true;
    const QModelIndex rowIndex = sourceModel()->index(source_row, 0, source_parent);
    const int children = sourceModel()->rowCount(rowIndex);
    for (int child = 0; child < children; ++child) {
        if (filterAcceptsRow(child, rowIndex))
            return true;
    }
    return false;
}

bool QPxTableViewItemProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QSortFilterProxyModel::lessThan(left, right);
}

} // namespace UI
