#include "UserGroupTreeView.h"

#include "Container/VxContainer.h"
#include "SetupKit/Views/CmnSetupTreeHeaderView.h"
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/SetupRoles.h"
#include "ViewRepaint.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "skin/SkinEntry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int RowHeight = 33;
constexpr int Alignment = Qt::AlignLeft | Qt::AlignVCenter;

TySpUserGroupInfo recordOf(const QStandardItem *item)
{
    return item ? item->data(SetupRole::Record).value<TySpUserGroupInfo>() : TySpUserGroupInfo();
}

QPixmap frame(GUI_SKIN::ButtonImages *image, bool selected)
{
    QPixmap *picture = selected ? image->selected : image->normal;
    return picture ? *picture : QPixmap();
}
} // namespace

// --- model ---------------------------------------------------------------------------------------

QUserGroupTreeListModel::QUserGroupTreeListModel(QObject *parent, int columns, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
{
    qRegisterMetaType<TySpUserGroupInfo>("TySpUserGroupInfo");
    GUI_SKIN::CSkinEntry *skin = container ? container->GetSkinEntry() : nullptr;
    if (!skin)
        return;
    if (GUI_SKIN::ButtonImages *closed = skin->get_button_image(37)) {
        m_branchIcon.addPixmap(frame(closed, false), QIcon::Normal, QIcon::Off);
        m_branchIcon.addPixmap(frame(closed, true), QIcon::Selected, QIcon::Off);
    }
    if (GUI_SKIN::ButtonImages *open = skin->get_button_image(40)) {
        m_branchIcon.addPixmap(frame(open, false), QIcon::Normal, QIcon::On);
        m_branchIcon.addPixmap(frame(open, true), QIcon::Selected, QIcon::On);
    }
}

void QUserGroupTreeListModel::insertItem(TySpUserGroupInfo parent, TySpUserGroupInfo group)
{
    if (!group)
        return;
    QStandardItem *parentItem = nullptr;
    if (parent && !parent->guid.isEmpty())
        parentItem = findItem(parent);
    if (!parentItem)
        parentItem = invisibleRootItem();
    auto *item = new QStandardItem(group->user_group_name);
    item->setData(m_branchIcon, Qt::DecorationRole);
    item->setData(QVariant::fromValue(group), SetupRole::Record);
    item->setData(Alignment, Qt::TextAlignmentRole);
    item->setEditable(false);
    parentItem->appendRow(item);
}

bool QUserGroupTreeListModel::UpdateItem(TySpUserGroupInfo previous, TySpUserGroupInfo group)
{
    if (!group)
        return false;
    QStandardItem *item = previous ? findItem(group, previous->user_group_name) : findItemEx(group);
    if (!item)
        return false;
    item->setData(QVariant::fromValue(group), SetupRole::Record);
    item->setText(group->user_group_name);
    return true;
}

QStandardItem *QUserGroupTreeListModel::findItem(TySpUserGroupInfo group) const
{
    return group ? findItem(group, group->user_group_name) : nullptr;
}

QStandardItem *QUserGroupTreeListModel::findItem(TySpUserGroupInfo group, QString name) const
{
    if (!group)
        return nullptr;
    for (QStandardItem *item : findItems(name, Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive, 0)) {
        const TySpUserGroupInfo stored = recordOf(item);
        if (stored && stored->guid == group->guid)
            return item;
    }
    return nullptr;
}

QStandardItem *QUserGroupTreeListModel::findChildItemEx(QStandardItem *item, TySpUserGroupInfo group) const
{
    // From the last row to the first, each item before its descendants.
    for (int row = item ? item->rowCount() - 1 : -1; row >= 0; --row) {
        QStandardItem *child = item->child(row, 0);
        const TySpUserGroupInfo stored = recordOf(child);
        if (stored && stored->guid == group->guid)
            return child;
        if (QStandardItem *deeper = findChildItemEx(child, group))
            return deeper;
    }
    return nullptr;
}

QStandardItem *QUserGroupTreeListModel::findItemEx(TySpUserGroupInfo group) const
{
    return group ? findChildItemEx(invisibleRootItem(), group) : nullptr;
}

bool QUserGroupTreeListModel::findIitemModel(TySpUserGroupInfo group, QModelIndex &index) const
{
    if (!group)
        return false;
    QStandardItem *item = findItemEx(group);
    index = item ? item->index() : QModelIndex();
    return true;
}

// --- view ----------------------------------------------------------------------------------------

QUserGroupTreeView::QUserGroupTreeView(QWidget *parent, VxContainer *container)
    : QTreeView(parent)
    , m_pContainer(container)
    , m_pVScrollBar(new UI::QPxScrollBar(Qt::Vertical, this))
    , m_pHScrollBar(new UI::QPxScrollBar(Qt::Horizontal, this))
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    setAcceptDrops(false);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIndentation(10);

    GUI_SKIN::CSkinEntry *skin = container ? container->GetSkinEntry() : nullptr;
    if (skin) {
        UI::SetScrollBarPictures(m_pVScrollBar, skin, 31, 32, true);
        UI::SetScrollBarPictures(m_pHScrollBar, skin, 33, 34, true);
    }
    if (!skin || !skin->get_skin_line_info(1))
        return;

    const QStringList captions {tr("GROUP LIST")};
    m_pHeader = new QCmnSetupTreeHeaderView(this, container, false);
    m_pHeader->SetHeaderStringList(captions);
    m_pHeader->setDefaultSectionSize(RowHeight);
    setHeader(m_pHeader);
    setHorizontalScrollBar(m_pHScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBar(m_pVScrollBar);
    m_pDelegate = new QGroupTreeItemDelegate(this, container, RowHeight, false);
    m_pDelegate->showCheckBox = false;
    setItemDelegate(m_pDelegate);
    if (QColor *colour = skin->get_define_color(10))
        m_viewColor = *colour;
    m_pModel = new QUserGroupTreeListModel(this, captions.size(), container);
    setModel(m_pModel);
    setStyle(new QFlatStyle(style(), this));
    UserEditorViews::RepaintWithSliders(this, m_pVScrollBar, m_pHScrollBar, m_pHeader);
    connect(this, &QTreeView::expanded, this, &QUserGroupTreeView::slotExpanded);
    connect(this, &QTreeView::collapsed, this, &QUserGroupTreeView::slotCollapsed);
}

void QUserGroupTreeView::insertItem(TySpUserGroupInfo parent, TySpUserGroupInfo group)
{
    if (!m_pModel || !group)
        return;
    m_pModel->insertItem(parent, group);
    columnWidthResize();
}

void QUserGroupTreeView::updateItem(TySpUserGroupInfo previous, TySpUserGroupInfo group)
{
    if (m_pModel)
        m_pModel->UpdateItem(previous, group);
}

void QUserGroupTreeView::removeItem()
{
    const QModelIndex current = currentIndex();
    if (!m_pModel || !current.isValid())
        return;
    const QModelIndex cell = current.sibling(current.row(), 0);
    m_pModel->removeRow(cell.row(), cell.parent());
}

void QUserGroupTreeView::setCurrentItem(TySpUserGroupInfo group)
{
    QModelIndex index;
    if (m_pModel && m_pModel->findIitemModel(group, index) && index != currentIndex())
        setCurrentIndex(index);
}

TySpUserGroupInfo QUserGroupTreeView::getSelectIndexInfo() const
{
    if (!selectionModel())
        return {};
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    return rows.isEmpty() ? TySpUserGroupInfo() : rows.first().data(SetupRole::Record).value<TySpUserGroupInfo>();
}

void QUserGroupTreeView::getGroupChildList(QList<TySpUserGroupInfo> &list, QStandardItem *item) const
{
    if (const TySpUserGroupInfo self = recordOf(item))
        list.append(self);
    for (int row = 0; row < item->rowCount(); ++row)
        if (recordOf(item->child(row, 0)))
            getGroupChildList(list, item->child(row, 0));
}

QList<TySpUserGroupInfo> QUserGroupTreeView::getGroupList(TySpUserGroupInfo group) const
{
    QList<TySpUserGroupInfo> list;
    if (QStandardItem *item = m_pModel ? m_pModel->findItem(group) : nullptr)
        getGroupChildList(list, item);
    return list;
}

void QUserGroupTreeView::getGroupChildList(QList<TySpUserGroupInfo> &list, QStandardItem *item, int &next)
{
    const TySpUserGroupInfo self = recordOf(item);
    list.append(self);
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *childItem = item->child(row, 0);
        const TySpUserGroupInfo child = recordOf(childItem);
        if (!child)
            continue;
        child->parent_user_group_index = self->user_group_index;
        child->user_group_index = next++;
        self->child_groups.append(child);
        getGroupChildList(list, childItem, next);
    }
}

QList<TySpUserGroupInfo> QUserGroupTreeView::getGroupAllList(bool skipFirst)
{
    QList<TySpUserGroupInfo> list;
    if (!m_pModel)
        return list;
    // The child lists are rebuilt from the tree: appending to what the hub or an earlier call left
    // would repeat children, and records that compare child counts would always look changed.
    for (int row = skipFirst ? 1 : 0; row < m_pModel->rowCount(); ++row) {
        QStandardItem *item = m_pModel->item(row, 0);
        QList<QStandardItem *> pending {item};
        while (!pending.isEmpty()) {
            QStandardItem *at = pending.takeLast();
            if (const TySpUserGroupInfo record = recordOf(at))
                record->child_groups.clear();
            for (int child = 0; child < at->rowCount(); ++child)
                pending.append(at->child(child, 0));
        }
    }
    int next = 1;
    for (int row = skipFirst ? 1 : 0; row < m_pModel->rowCount(); ++row) {
        QStandardItem *item = m_pModel->item(row, 0);
        const TySpUserGroupInfo group = recordOf(item);
        if (!group)
            continue;
        group->parent_user_group_index = 0;
        group->user_group_index = next++;
        getGroupChildList(list, item, next);
    }
    return list;
}

void QUserGroupTreeView::columnWidthResize()
{
    if (!m_pHeader)
        return;
    int available = width();
    if (verticalScrollBar()->isVisible())
        available -= verticalScrollBar()->width();
    if (available == m_nLastWidth)
        return;
    m_nLastWidth = available;
    if (!isColumnHidden(0))
        setColumnWidth(0, available);
}

void QUserGroupTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        QTreeView::mouseMoveEvent(event);
}

void QUserGroupTreeView::wheelEvent(QWheelEvent *event)
{
    QTreeView::wheelEvent(event);
    viewport()->update();
}

void QUserGroupTreeView::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(viewport());
        painter.fillRect(QRect(QPoint(0, 0), size()), m_viewColor);
    }
    if (m_pModel && m_pModel->rowCount() > 0)
        QTreeView::paintEvent(event);
    QPainter edges(viewport());
    edges.setPen(QPen(m_viewColor, 1));
    const int edge = isRightToLeft() ? viewport()->width() - 1 : 0;
    edges.drawLine(edge, 0, edge, viewport()->height() - 1);
    if (!horizontalScrollBar()->isVisible())
        edges.drawLine(0, viewport()->height() - 1, viewport()->width() - 1, viewport()->height() - 1);
}

void QUserGroupTreeView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTreeView::resizeEvent(event);
}

void QUserGroupTreeView::showEvent(QShowEvent *event)
{
    columnWidthResize();
    QTreeView::showEvent(event);
}

void QUserGroupTreeView::currentChanged(const QModelIndex &current, const QModelIndex &)
{
    // The base's handling (scrolling to the row) is left out on purpose.
    viewport()->update();
    if (!current.isValid())
        return;
    const TySpUserGroupInfo group
        = current.sibling(current.row(), 0).data(SetupRole::Record).value<TySpUserGroupInfo>();
    if (group)
        emit signalCurrentChanged(group->guid);
}
