#include "DecoderFileTreeView.h"

#include <QMouseEvent>
#include <QTreeView>

namespace UI {

namespace {

constexpr int kFolderIcon = 15;

} // namespace

PxDECFileTreeView::PxDECFileTreeView(QWidget *parent)
    : PxSideContentView(parent, nullptr, new PxDECFileTreeItemModel)
{
    setObjectName(QStringLiteral("PxDECFileTreeView"));
    qRegisterMetaType<_XDI_PATH>("XDI_PATH");
    m_pModel->setParent(this);
    applySkinLook(true);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(0, 0);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    connect(this, &QTreeView::expanded, this, &PxDECFileTreeView::sltExpanded);
    connect(this, &QPxTreeView::signalShowContextMenu, this, &PxDECFileTreeView::showContextMenu);
}

void PxDECFileTreeView::addItem(QStandardItem *parent, const _XDI_PATH &path)
{
    if (!parent)
        return;
    auto *item = new QPxStandardItem(path.name);
    if (path.folder)
        setTreeItemIcon(item, kFolderIcon);
    item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
    // An entry without the folder flag is a file, whatever its file flag says.
    item->setData(int(path.folder ? TREE_DATA_DEC_FOLDER : TREE_DATA_DEC_FILE), kTreeKindRole);
    item->setData(QVariant::fromValue(path), kTreeDecPathRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    parent->appendRow(item);
}

void PxDECFileTreeView::clear()
{
    if (m_pModel)
        m_pModel->removeRows(0, m_pModel->rowCount());
}

void PxDECFileTreeView::removeChilds(QStandardItem *item)
{
    if (item && item->rowCount() > 0)
        item->removeRows(0, item->rowCount());
}

void PxDECFileTreeView::reloadPath(QStandardItem *item)
{
    if (!item)
        return;
    const QVariant entry = item->data(kTreeDecPathRole);
    if (!entry.canConvert<_XDI_PATH>() || !entry.value<_XDI_PATH>().folder)
        return;
    QList<QStandardItem *> chain {item};
    QStandardItem *root = m_pModel->invisibleRootItem();
    for (QStandardItem *parent = item->parent(); parent && parent != root; parent = parent->parent())
        chain.prepend(parent);
    emit sigSubSearch(chain);
}

QList<_XDI_PATH> PxDECFileTreeView::getCurrentPathItem() const
{
    QStandardItem *item = itemAt(currentIndex());
    if (!item)
        return {};
    const QVariant entry = item->data(kTreeDecPathRole);
    if (!entry.canConvert<_XDI_PATH>())
        return {};
    QList<_XDI_PATH> chain {entry.value<_XDI_PATH>()};
    QStandardItem *root = m_pModel->invisibleRootItem();
    for (QStandardItem *parent = item->parent(); parent && parent != root; parent = parent->parent())
        chain.prepend(parent->data(kTreeDecPathRole).value<_XDI_PATH>());
    return chain;
}

void PxDECFileTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QStandardItem *item = itemAtPoint(event->pos());
    if (!item)
        return;
    // The page lists the folder and replaces its rows before the signal returns; then the base
    // view opens or closes it.
    reloadPath(item);
    QPxTreeView::mouseDoubleClickEvent(event);
}

bool PxDECFileTreeView::viewportEvent(QEvent *event)
{
    // The plain tree view's handling: no tooltips.
    return QTreeView::viewportEvent(event);
}

} // namespace UI
