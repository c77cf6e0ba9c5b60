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
    palette.setBrush(role, brush);
    widget->setPalette(palette);
}

QMouseEvent pxCopyMouseEvent(const QMouseEvent *event)
{
    return QMouseEvent(event->type(), QPointF(event->localPos().toPoint()), event->button(), event->buttons(),
                       event->modifiers());
}

// ---- model ----

QPxTreeItemModel::QPxTreeItemModel(QObject *parent)
    : QPxDragItemModel(kPxTreeDragFormat, parent)
{ }

QPxTreeItemModel::~QPxTreeItemModel() = default;

Qt::ItemFlags QPxTreeItemModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QStandardItemModel::flags(index);
    if (index.isValid())
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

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
    if (m_nCount > 0)
        --m_nCount;
    emit signalCountChange(m_nCount);
}

// ---- proxy ----

QPxTreeItemProxyModel::QPxTreeItemProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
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
    : QTreeView(parent)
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
    setUniformRowHeights(true);
    setWindowOpacity(m_dDrawOpacity);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    header()->setCascadingSectionResizes(true);
    setPaletteBrushAllGroups(viewport(), viewport()->backgroundRole(), QBrush(Qt::NoBrush));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->hide();
    horizontalScrollBar()->resize(0, 0);
    connect(this, &QTreeView::expanded, this, &QPxTreeView::slotExpanded);
    connect(this, &QTreeView::collapsed, this, &QPxTreeView::slotCollapsed);
    installEventFilter(this);
}

void QPxTreeView::setTextColor(const QColor &color)
{
    setPaletteBrushAllGroups(this, QPalette::Text, color);
}

void QPxTreeView::setHilightColor(const QColor &color)
{
    setPaletteBrushAllGroups(this, QPalette::Highlight, color);
}

void QPxTreeView::setHilightTextColor(const QColor &color)
{
    setPaletteBrushAllGroups(this, QPalette::HighlightedText, color);
}

void QPxTreeView::setDisableTextColor(const QColor &color)
{
    QPalette p = palette();
    p.setBrush(QPalette::Disabled, QPalette::Text, color);
    setPalette(p);
}

void QPxTreeView::setDrawOpacity(double opacity)
{
    m_dDrawOpacity = opacity;
    setWindowOpacity(opacity);
    viewport()->setWindowOpacity(opacity);
    viewport()->update();
}

void QPxTreeView::setBackImagePixmap(QPixmap *normal, QPixmap *hover, QPixmap *focus)
{
    m_pBackImage[0] = normal;
    m_pBackImage[1] = hover;
    m_pBackImage[2] = focus;
}

void QPxTreeView::setBackImageDrawMargin(QMargins normal, QMargins hover, QMargins focus)
{
    m_backImageMargin[0] = normal;
    m_backImageMargin[1] = hover;
    m_backImageMargin[2] = focus;
}

int QPxTreeView::stateIndex() const
{
    if (m_bFocus || m_bPressed)
        return 2;
    return m_bHover ? 1 : 0;
}

QPixmap *QPxTreeView::getCurrentBackgroundImg() const
{
    return m_pBackImage[stateIndex()];
}

QMargins QPxTreeView::getCurrentBackgroundImgMargin() const
{
    return m_backImageMargin[stateIndex()];
}

void QPxTreeView::drawItems(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setOpacity(m_dDrawOpacity);
    QPixmap *image = getCurrentBackgroundImg();
    if (!image)
        return;
    const QMargins m = getCurrentBackgroundImgMargin();
    const QRect r = event->rect();
    painter.drawPixmap(QRect(r.left() + m.left(), r.top() + m.top(), r.width() - m.left() - m.right(),
                             r.height() - m.top() - m.bottom()),
                       *image);
}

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
    return header()->isVisible() ? header()->sizeHint() : QSize(0, 0);
}

void QPxTreeView::columnWidthResize(const QSize &size)
{
    if (!model())
        return;
    const int n = model()->columnCount();
    if (n < 1)
        return;
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += columnWidth(i);
    if (sum == 0)
        return;
    const double ratio = double(size.width()) / double(sum);
    for (int i = 0; i < n; ++i)
        setColumnWidth(i, int(columnWidth(i) * ratio));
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
    m_sSearchText = search;
    if (auto *proxy = qobject_cast<QPxTreeItemProxyModel *>(model()))
        proxy->setFilterRegularExpression(
            QRegularExpression(QRegularExpression::escape(search), QRegularExpression::CaseInsensitiveOption));
}

bool QPxTreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        clearSelection();
    return QTreeView::eventFilter(watched, event);
}

void QPxTreeView::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = !m_bPressed;
    QMouseEvent copy = pxCopyMouseEvent(event);
    QTreeView::mousePressEvent(&copy);
    event->ignore();
}

void QPxTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QMouseEvent copy = pxCopyMouseEvent(event);
    QTreeView::mouseReleaseEvent(&copy);
    event->ignore();
}

void QPxTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
}

void QPxTreeView::mouseMoveEvent(QMouseEvent *event)
{
    QMouseEvent copy = pxCopyMouseEvent(event);
    QTreeView::mouseMoveEvent(&copy);
    event->ignore();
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
    m_bPressed = false;
    viewport()->update();
    QTreeView::focusOutEvent(event);
}

void QPxTreeView::enterEvent(QEvent *event)
{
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

void QPxTreeView::placeViewHeader()
{
    const int top = getHeaderSizeHint().height() + m_pViewHeader->sizeHint().height();
    setViewportMargins(0, top, 0, 0);
    m_pViewHeader->setGeometry(0, 0, viewport()->width(), m_pViewHeader->sizeHint().height());
}

void QPxTreeView::resizeEvent(QResizeEvent *event)
{
    if (m_pViewHeader)
        placeViewHeader();
    else
        QTreeView::resizeEvent(event);
    columnWidthResize(event->size());
}

void QPxTreeView::showEvent(QShowEvent *event)
{
    if (m_pViewHeader)
        placeViewHeader();
    else
        QTreeView::showEvent(event);
}

void QPxTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        emit signalShowContextMenu(QCursor::pos(), index);
    event->ignore();
}

void QPxTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->source()) {
        event->ignore();
        return;
    }
    QTreeView::dragEnterEvent(event);
}

void QPxTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->source()) {
        event->ignore();
        return;
    }
    QTreeView::dragMoveEvent(event);
}

void QPxTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeView::dragLeaveEvent(event);
}

void QPxTreeView::dropEvent(QDropEvent *event)
{
    if (!event->source()) {
        event->ignore();
        return;
    }
    QTreeView::dropEvent(event);
}

void QPxTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
}

void QPxTreeView::drawBranches(QPainter *, const QRect &, const QModelIndex &) const { }

void QPxTreeView::slotExpanded(QModelIndex) { }

void QPxTreeView::slotCollapsed(QModelIndex) { }

} // namespace UI
