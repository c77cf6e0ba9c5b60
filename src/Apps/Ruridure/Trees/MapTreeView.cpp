/*
 * Turns the hub's map and map group records into nested rows and carries the operator's changes
 * back to the hub. A row holds a record and its key, but the methods look the record up in the hub
 * again before using it. Creating, renaming and deleting ask the hub first and touch the rows only
 * once it has agreed. Dragging works the other way round: the rows move first, then a queued slot
 * rebuilds orders, parents and memberships from the row layout, stores them together and restores
 * the old values when the store fails. Reloading clears the model, so it can be repeated at any
 * time.
 */
#include "MapTreeView.h"

#include "TreeItemDelegate.h"
#include "TreesLog.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxDragData.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>

namespace UI {

namespace {

// A single bit of the user's authority mask: 1025 & 1024 gives 1024 and passes, 1023 & 1024 gives
// 0 and does not.
constexpr quint64 kMapAuthority = 1024;

// One editor serves every view of this class. It is not owned here, and it can be null, so each
// use tests it first.
IMapEditor *g_mapEditor = nullptr;

// What a refused arrangement puts back.
struct GroupState
{
    // The pointer leads to the record itself, while values is a full copy of its contents; writing
    // the copy back through the pointer restores the record in place.
    tySpMapGroup group;
    _st_map_group values;
};
// For a map only the fields that describe its place in the tree are kept, so a restore leaves its
// other contents alone.
struct MapState
{
    tySpMap map;
    int order;
    QString parentKey;
    QStringList childKeys;
    QStringList groupKeys;
};

// Kind, record and key are stored under separate roles: getMap and getMapGroup test the kind
// before they unpack the record, and findItem needs the key alone.
QPxStandardItem *makeRow(const QString &name, int kind, const QVariant &record, const QString &key, int icon)
{
    auto *row = new QPxStandardItem(name);
    // Qt may read a tool tip as rich text; escaping keeps a tag inside a name from being taken as
    // markup.
    row->setToolTip(name.toHtmlEscaped());
    row->setEditable(false);
    row->setDragEnabled(true);
    // The row itself takes no drops. Where a dragged row may land is decided by acceptsMove,
    // through the view's own drag handlers.
    row->setDropEnabled(false);
    row->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
    row->setData(kind, kTreeKindRole);
    row->setData(record, kTreeRecordRole);
    row->setData(key, kTreeMapKeyRole);
    setTreeItemIcon(row, icon);
    return row;
}

} // namespace

// Views of one container share one model: the first view creates it and later ones receive it. It
// is created with qApp rather than with the view, since the container goes on using it for other
// views.
PxMapTreeView::PxMapTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container,
                        container && container->m_pMapTreeModel ? container->m_pMapTreeModel
                                                                : new PxMapTreeItemModel(qApp))
{
    setObjectName(QStringLiteral("PxMapTreeView"));
    m_pMapModel = static_cast<PxMapTreeItemModel *>(m_pModel);
    applySkinLook(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_pMenu = new QPxMenu(this);
    m_pAddMenu = new QPxMenu(this);
    m_pActAddMapGroup = new QAction(tr("Add Map Group"), this);
    m_pActAddMapGroup->setToolTip(m_pActAddMapGroup->text());
    connect(m_pActAddMapGroup, &QAction::triggered, this, &PxMapTreeView::sltActAddMapGroup);
    m_pActAddMap = new QAction(tr("Add Map"), this);
    m_pActAddMap->setToolTip(m_pActAddMap->text());
    connect(m_pActAddMap, &QAction::triggered, this, &PxMapTreeView::sltActAddMap);
    m_pActDelete = new QAction(tr("Delete"), this);
    m_pActDelete->setToolTip(m_pActDelete->text());
    connect(m_pActDelete, &QAction::triggered, this, &PxMapTreeView::sltActDelete);

    // The menu slot gets the clicked index, but the actions themselves work on the current index
    // when they are triggered.
    connect(this, &QPxTreeView::signalShowContextMenu, this, &PxMapTreeView::showContextMenu);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    connect(hub, &QGlobalConfig::ChangeLogginStatus, this, &PxMapTreeView::slotChangeLoginStatus);
    connect(hub, &QGlobalConfig::SignalMapTreeUpdate, this, &PxMapTreeView::slotMaptreeUpdate);
    // Queued, so the header is refreshed from the event loop and not in the middle of a load that
    // is still changing the count.
    connect(m_pModel, &QPxTreeItemModel::signalCountChange, this, &PxMapTreeView::slotMapCountChange,
            Qt::QueuedConnection);
    // Queued, so the arrangement is stored after the drop handler has returned, not while the drag
    // event is still being handled.
    connect(this, &PxMapTreeView::signalReorderItems, this, &PxMapTreeView::slotReorderItems, Qt::QueuedConnection);

    // Only the view that brings the model into the container labels and fills it. A later view
    // finds it filled and must not load it again; a view without a container fills its own.
    if (container && !container->m_pMapTreeModel) {
        container->m_pMapTreeModel = m_pMapModel;
        m_pMapModel->setHorizontalHeaderLabels({tr("Map")});
        loadModelData();
    } else if (!container) {
        loadModelData();
    }
}

// Full rights are compared as a whole value, the map right as one bit among others. An unknown
// login yields a null user and so no permission.
bool PxMapTreeView::userMayEditMaps()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const TySpUserInfo user = hub->GetUserByID(hub->Get_LoginUser());
    return user && (user->authority == QGlobalConfig::kAllRights || (user->authority & kMapAuthority));
}

void PxMapTreeView::slotMapCountChange(int)
{
    updateHeaderCount();
}

void PxMapTreeView::slotChangeLoginStatus(bool login)
{
    if (!login && m_pCountLabel)
        m_pCountLabel->clear();
    loadModelData();
}

void PxMapTreeView::slotMaptreeUpdate()
{
    if (m_pCountLabel)
        m_pCountLabel->clear();
    loadModelData();
}

// Only records without a parent are started from here; the others are reached through the key
// lists of their parents. A record that has a parent key but is listed by no parent therefore gets
// no row.
void PxMapTreeView::loadModelData()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // addMap raises the count by one for each row it makes, so it has to start from zero.
    m_pModel->SetCount(0);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // A record is shown once: a damaged table with a cycle cannot recurse for ever.
    QSet<QString> placed;
    for (const tySpMapGroup &group : hub->GetAllMapGroup())
        if (group && group->_parent_key.isEmpty())
            addMapGroup(m_pModel->invisibleRootItem(), group, placed);
    // A map is top level only when it has neither a parent map nor a group; with either one it is
    // reached from there.
    for (const tySpMap &map : hub->GetAllMap())
        if (map && map->_parent_key.isEmpty() && map->_map_group_keys.isEmpty())
            addMap(m_pModel->invisibleRootItem(), map, placed);
    updateHeaderCount();
}

// Child groups are appended before maps, each in the order of its key list. A null record is
// skipped, so a listed key without a record leaves no gap.
void PxMapTreeView::addMapGroup(QStandardItem *parent, const tySpMapGroup &group, QSet<QString> &placed)
{
    if (!group || placed.contains(group->_key))
        return;
    // Marked before descending, so a key list that leads back to this group ends at the test
    // above.
    placed.insert(group->_key);
    QPxStandardItem *row
        = makeRow(group->_name, TREE_DATA_MAP_GROUP, QVariant::fromValue(group), group->_key, TREE_ICON_GROUP);
    parent->appendRow(row);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    for (const QString &key : QStringList(group->_child_keys))
        addMapGroup(row, hub->GetMapGroup(key), placed);
    for (const QString &key : QStringList(group->_map_keys))
        addMap(row, hub->GetMap(key), placed);
}

// Maps below maps are counted like the others; groups are not. A map listed by groups A and B gets
// a row under A, if A is visited first, and the second call returns without a row or a count.
void PxMapTreeView::addMap(QStandardItem *parent, const tySpMap &map, QSet<QString> &placed)
{
    if (!map || placed.contains(map->_key))
        return;
    placed.insert(map->_key);
    m_pModel->SetCount(m_pModel->GetCount() + 1);
    QPxStandardItem *row = makeRow(map->_name, TREE_DATA_MAP, QVariant::fromValue(map), map->_key, TREE_ICON_MAP);
    parent->appendRow(row);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    for (const QString &key : QStringList(map->_child_keys))
        addMap(row, hub->GetMap(key), placed);
}

QStandardItem *PxMapTreeView::findItem(const QString &key) const
{
    // An explicit stack replaces recursion. Rows are pushed from last to first because takeLast
    // takes the newest entry: with top rows A and B, A is taken first, and its children are pushed
    // above B and so come before it.
    QList<QStandardItem *> pending;
    for (int row = m_pModel->rowCount() - 1; row >= 0; --row)
        pending << m_pModel->item(row);
    while (!pending.isEmpty()) {
        QStandardItem *item = pending.takeLast();
        const QVariant held = item->data(kTreeMapKeyRole);
        if (held.isValid() && held.toString() == key)
            return item;
        for (int row = item->rowCount() - 1; row >= 0; --row)
            pending << item->child(row);
    }
    return nullptr;
}

// The record in the row only supplies the key; the answer is what the hub holds under that key
// now, which is null once the record is gone there.
tySpMap PxMapTreeView::getMap(const QStandardItem *item)
{
    if (!item || item->data(kTreeKindRole).toInt() != TREE_DATA_MAP)
        return {};
    const tySpMap held = item->data(kTreeRecordRole).value<tySpMap>();
    return held ? QGlobalConfig::GetInstance()->GetMap(held->_key) : tySpMap();
}

tySpMapGroup PxMapTreeView::getMapGroup(const QStandardItem *item)
{
    // An unset role converts to 0 through toInt, so validity is tested before the kind is
    // compared. A null item is allowed too: callers pass the parent of a top level row.
    if (!item || !item->data(kTreeKindRole).isValid() || item->data(kTreeKindRole).toInt() != TREE_DATA_MAP_GROUP)
        return {};
    const tySpMapGroup held = item->data(kTreeRecordRole).value<tySpMapGroup>();
    return held ? QGlobalConfig::GetInstance()->GetMapGroup(held->_key) : tySpMapGroup();
}

void PxMapTreeView::SetMapEditor(IMapEditor *editor)
{
    g_mapEditor = editor;
}

IMapEditor *PxMapTreeView::mapEditor()
{
    return g_mapEditor;
}

// With an editor, the empty area offers both adds, a group row both adds and the delete, and a map
// row "Add Map" and the delete. Without an editor only the delete remains, and only on a row.
QList<QAction *> PxMapTreeView::menuActions(QStandardItem *item) const
{
    if (!userMayEditMaps() || (item && !item->isEnabled()))
        return {};
    const bool adds = g_mapEditor != nullptr;
    QList<QAction *> actions;
    const int kind = item ? item->data(kTreeKindRole).toInt() : -1;
    if (adds && (!item || kind == TREE_DATA_MAP_GROUP))
        actions << m_pActAddMapGroup;
    if (adds)
        actions << m_pActAddMap;
    if (item)
        actions << m_pActDelete;
    return actions;
}

void PxMapTreeView::showContextMenu(QPoint, QModelIndex index)
{
    QStandardItem *item = itemAt(index);
    // Outside any row the current row would still steer the adds: the empty area adds at the top.
    if (!item)
        setCurrentIndex(QModelIndex());
    const QList<QAction *> actions = menuActions(item);
    if (actions.isEmpty())
        return;
    m_pMenu->clear();
    m_pMenu->addActions(actions);
    m_pMenu->exec(QCursor::pos());
}

// The current row is left alone here, so an add from the header still goes by the selected row,
// unlike one from the empty area's context menu.
void PxMapTreeView::slotHeaderButtonClicked(const QString &name)
{
    if (name != QLatin1String("Add") || !g_mapEditor || !userMayEditMaps())
        return;
    m_pAddMenu->clear();
    m_pAddMenu->addAction(m_pActAddMapGroup);
    m_pAddMenu->addAction(m_pActAddMap);
    m_pAddMenu->exec(QCursor::pos());
}

void PxMapTreeView::sltActAddMapGroup()
{
    if (!g_mapEditor)
        return;
    // With a map row or nothing selected this is null, and the editor is asked for a group without
    // a parent.
    const tySpMapGroup parent = getMapGroup(itemAt(currentIndex()));
    qCDebug(lcTrees) << "sltActAddMapGroup";
    qCDebug(lcTrees) << "sltActAddMapGroup Parent : " << (parent ? parent->_key : QString());
    if (const tySpMapGroup group = g_mapEditor->addMapGroup(parent))
        sltCreateMapGroup(group);
}

void PxMapTreeView::sltActAddMap()
{
    if (!g_mapEditor)
        return;
    qCDebug(lcTrees) << "sltActAddMap";
    QStandardItem *item = itemAt(currentIndex());
    tySpMap map;
    tySpMapGroup group;
    // At most one of the two is set: a map row passes its map, a group row passes its key as the
    // preselected group, and with no row both stay empty.
    if (item && item->data(kTreeKindRole).toInt() == TREE_DATA_MAP) {
        if (!item->data(kTreeRecordRole).value<tySpMap>())
            return;
        map = getMap(item);
    } else if (item && item->data(kTreeKindRole).toInt() == TREE_DATA_MAP_GROUP) {
        if (!item->data(kTreeRecordRole).value<tySpMapGroup>())
            return;
        group = getMapGroup(item);
    }
    const tySpMap created
        = g_mapEditor->addMap(map, QGlobalConfig::GetInstance()->GetAllMapGroup(), group ? group->_key : QString());
    if (created)
        sltCreateMap(created);
}

// Walks the hub's records, not the rows. A group with two known maps and a child group with one
// takes a count of 10 down to 7; a key without a map is passed over, as it had no row either.
void PxMapTreeView::recursiveDecreaseCount(const tySpMapGroup &group)
{
    if (!group)
        return;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    for (const QString &key : QStringList(group->_child_keys))
        if (const tySpMapGroup child = hub->GetMapGroup(key); child && child != group)
            recursiveDecreaseCount(child);
    for (const QString &key : QStringList(group->_map_keys))
        if (hub->GetMap(key))
            m_pModel->SetCount(m_pModel->GetCount() - 1);
}

void PxMapTreeView::sltActDelete()
{
    QStandardItem *item = itemAt(currentIndex());
    if (!item)
        return;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    bool deleted = true;
    if (item->data(kTreeKindRole).toInt() == TREE_DATA_MAP) {
        const tySpMap map = getMap(item);
        if (!map)
            return;
        // The hub decides first; the row goes only when the delete succeeded. Removing the row
        // destroys the item, so it must not be used after that.
        if ((deleted = hub->DeleteMap(map, true))) {
            m_pModel->removeRow(item->row(), item->index().parent());
            m_pModel->SetCount(m_pModel->GetCount() - 1);
        }
    } else if (item->data(kTreeKindRole).toInt() == TREE_DATA_MAP_GROUP) {
        const tySpMapGroup group = getMapGroup(item);
        if (!group)
            return;
        // The count goes down by what the group holds while the hub still knows it.
        const int before = m_pModel->GetCount();
        recursiveDecreaseCount(group);
        if ((deleted = hub->DeleteMapGroup(group, true)))
            m_pModel->removeRow(item->row(), item->index().parent());
        else
            m_pModel->SetCount(before);
    } else {
        return;
    }
    // After a refusal the tree is rebuilt from the hub, so it shows whatever the hub holds now.
    if (!deleted) {
        qCWarning(lcTrees) << "a map or map group could not be deleted";
        showMessage(QColorMessageBox::Warning, tr("The map could not be deleted."));
        loadModelData();
    }
}

void PxMapTreeView::tellCreateRefused(const QString &text)
{
    qCWarning(lcTrees) << "a new map or map group could not be stored";
    showMessage(QColorMessageBox::Warning, text);
    // The hub may have linked the record to its parent before the database refused it.
    loadModelData();
}

// The record is stored before it gets a row. When its parent has no row in the tree, the new one
// goes to the top level.
void PxMapTreeView::sltCreateMapGroup(tySpMapGroup group)
{
    if (!group)
        return;
    if (!QGlobalConfig::GetInstance()->UpsertMapGroup(group, true)) {
        tellCreateRefused(tr("The map group could not be stored."));
        return;
    }
    QStandardItem *parent = group->_parent_key.isEmpty() ? nullptr : findItem(group->_parent_key);
    // An empty set is enough here: it only has to stop repeats within the subtree being added, not
    // against rows already shown.
    QSet<QString> placed;
    addMapGroup(parent ? parent : m_pModel->invisibleRootItem(), group, placed);
}

// Only the text of the existing row changes. A refused write leaves the row as it is and shows no
// message.
void PxMapTreeView::sltModifyMapGroup(tySpMapGroup group)
{
    if (!group || !QGlobalConfig::GetInstance()->UpsertMapGroup(group, true))
        return;
    if (QStandardItem *row = findItem(group->_key))
        row->setText(group->_name);
}

void PxMapTreeView::sltCreateMap(tySpMap map)
{
    if (!map)
        return;
    if (!QGlobalConfig::GetInstance()->UpsertMap(map, true)) {
        tellCreateRefused(tr("The map could not be stored."));
        return;
    }
    // A parent map takes precedence over groups. Without one the last group counts: with the
    // groups A and B the row goes under B.
    QStandardItem *parent = nullptr;
    if (!map->_parent_key.isEmpty())
        parent = findItem(map->_parent_key);
    else if (!map->_map_group_keys.isEmpty())
        parent = findItem(map->_map_group_keys.constLast());
    QSet<QString> placed;
    addMap(parent ? parent : m_pModel->invisibleRootItem(), map, placed);
}

void PxMapTreeView::sltModifyMap(tySpMap map)
{
    if (!map || !QGlobalConfig::GetInstance()->UpsertMap(map, true))
        return;
    if (QStandardItem *row = findItem(map->_key))
        row->setText(map->_name);
}

// ---- Drag and drop ------------------------------------------------------------------------------

void PxMapTreeView::cvtItems(const QList<QStandardItem *> &items, QList<tySpMap> &maps,
                             QList<tySpMapGroup> &groups) const
{
    maps.clear();
    groups.clear();
    for (QStandardItem *item : items) {
        if (const tySpMap map = getMap(item))
            maps << map;
        else if (const tySpMapGroup group = getMapGroup(item))
            groups << group;
    }
}

// Collects the group's own key and those of all groups below it. The list being built also serves
// as the visited set, which ends the recursion on a cycle.
void PxMapTreeView::getRecursiveChildGroup(const tySpMapGroup &group, QStringList &keys) const
{
    if (!group || keys.contains(group->_key))
        return;
    keys << group->_key;
    for (const QString &key : QStringList(group->_child_keys))
        getRecursiveChildGroup(QGlobalConfig::GetInstance()->GetMapGroup(key), keys);
}

// Groups may land on or beside a group, or beside a map; maps may land on a group or beside
// another map. A mixed selection is refused. The two outputs count only when the answer is true,
// and a null parent stands for the top level.
bool PxMapTreeView::acceptsMove(const QList<QStandardItem *> &items, const QPoint &pos, QStandardItem **parent,
                                int *row) const
{
    QList<tySpMap> maps;
    QList<tySpMapGroup> groups;
    cvtItems(items, maps, groups);
    if (!maps.isEmpty() && !groups.isEmpty())
        return false;
    if (maps.isEmpty() && groups.isEmpty())
        return false; // nothing the hub knows: nothing to move
    QStandardItem *target = nullptr;
    const DropPlace place = dropPlaceAt(pos, &target);
    const int targetKind = target ? target->data(kTreeKindRole).toInt() : -1;
    // Below the last row the drop appends to the top level: with 5 top rows the landing row is 5.
    if (!target) {
        *parent = nullptr;
        *row = m_pModel->rowCount();
        return true;
    }
    if (!groups.isEmpty()) {
        // The dragged groups and everything below them are ruled out as targets; otherwise a group
        // could end up inside itself and its branch would lose its link to the root.
        QStringList excluded;
        for (const tySpMapGroup &group : qAsConst(groups))
            getRecursiveChildGroup(group, excluded);
        if (targetKind == TREE_DATA_MAP_GROUP) {
            const tySpMapGroup targetGroup = getMapGroup(target);
            if (!targetGroup || excluded.contains(targetGroup->_key))
                return false;
        } else if (targetKind == TREE_DATA_MAP) {
            if (place == DropOnItem || !getMap(target))
                return false;
        } else {
            return false;
        }
    } else {
        if (targetKind == TREE_DATA_MAP) {
            const tySpMap targetMap = getMap(target);
            // A map cannot land beside a map of the same drag, because that row would move away as
            // well.
            if (!targetMap || maps.contains(targetMap) || place == DropOnItem)
                return false;
        } else if (targetKind == TREE_DATA_MAP_GROUP) {
            if (place != DropOnItem || !getMapGroup(target))
                return false;
        } else {
            return false;
        }
    }
    if (!dropLanding(items, target, place, parent, row))
        return false;
    // The reorder visits no row below a map: nothing is placed there.
    if (*parent && (*parent)->data(kTreeKindRole).toInt() == TREE_DATA_MAP)
        return false;
    return true;
}

void PxMapTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag from another program has no source widget. The comparison is by model, not by view,
    // so another view on the same shared model counts as this tree.
    if (!event->source() || !dropsAllowed() || pxDragSourceModel(event->source()) != m_pModel) {
        event->ignore();
        return;
    }
    event->accept();
}

void PxMapTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base handler runs first, and its verdict on the event is then replaced by the accept or
    // ignore below.
    QPxTreeView::dragMoveEvent(event);
    if (!dropsAllowed() || pxDragSourceModel(event->source()) != m_pModel) {
        event->ignore();
        return;
    }
    // This must be followed by accept(); acceptProposedAction() would put the proposed action back
    // in place of the move.
    event->setDropAction(Qt::MoveAction);
    QStandardItem *parent = nullptr;
    int row = 0;
    if (acceptsMove(readPxDragItems(event, kPxTreeDragFormat), event->pos(), &parent, &row))
        event->accept();
    else
        event->ignore();
}

// The base handler is not called: the rows are moved by dropRows alone, and a refused drop leaves
// the tree untouched.
void PxMapTreeView::dropEvent(QDropEvent *event)
{
    if (pxDragSourceModel(event->source()) != m_pModel
        || !dropRows(readPxDragItems(event, kPxTreeDragFormat), event->pos())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool PxMapTreeView::dropRows(const QList<QStandardItem *> &items, const QPoint &pos)
{
    // Tested again here because this method can also be called without a drag event before it.
    if (!dropsAllowed())
        return false;
    QStandardItem *parent = nullptr;
    int row = 0;
    if (!acceptsMove(items, pos, &parent, &row))
        return false;
    moveTopRows(items, parent, row);
    emit signalReorderItems();
    return true;
}

// Rebuilds the records from the rows, depth first, with one running number for all groups and one
// for all maps. If A holds group B with map m1, then map m2, and group C follows A, the groups get
// 1, 2, 3 in the order A, B, C, and the maps get m1 = 1, m2 = 2.
void PxMapTreeView::reorder(QStandardItem *item, int &groupOrder, int &mapOrder)
{
    const tySpMapGroup parentGroup = getMapGroup(item->parent());
    if (const tySpMapGroup group = getMapGroup(item)) {
        group->_order = groupOrder++;
        // The lists are emptied before the children are visited, because each child appends its
        // own key to them; clearing later would lose those keys.
        group->_child_keys.clear();
        group->_map_keys.clear();
        group->_parent_key.clear();
        if (parentGroup) {
            group->_parent_key = parentGroup->_key;
            parentGroup->_child_keys << group->_key;
        }
        for (int row = 0; row < item->rowCount(); ++row)
            reorder(item->child(row), groupOrder, mapOrder);
        return;
    }
    if (const tySpMap map = getMap(item)) {
        map->_order = mapOrder++;
        // The group the row now sits in becomes the only membership; at the top level none is
        // left. Rows below a map are not visited, so child maps keep their order and their parent.
        map->_map_group_keys.clear();
        if (parentGroup) {
            map->_map_group_keys << parentGroup->_key;
            parentGroup->_map_keys << map->_key;
        }
    }
}

void PxMapTreeView::slotReorderItems()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const QList<tySpMapGroup> groups = hub->GetAllMapGroup();
    const QList<tySpMap> maps = hub->GetAllMap();
    // The old values must be copied before reorder runs, since it writes straight into the hub's
    // records. The group is copied whole, the map field by field.
    QList<GroupState> groupsBefore;
    for (const tySpMapGroup &group : groups)
        groupsBefore.append({group, *group});
    QList<MapState> mapsBefore;
    for (const tySpMap &map : maps)
        mapsBefore.append({map, map->_order, map->_parent_key, map->_child_keys, map->_map_group_keys});

    int groupOrder = 1;
    int mapOrder = 1;
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        reorder(m_pModel->item(row), groupOrder, mapOrder);
    // Both lists were fetched before the reorder, so this relies on their entries being the same
    // records that reorder changed through the hub's lookup by key.
    if (hub->StoreMapArrangement(groups, maps))
        return;
    // The database took none of it: the records get their stored values back and the tree shows
    // them again.
    for (const GroupState &state : qAsConst(groupsBefore))
        *state.group = state.values;
    for (const MapState &state : qAsConst(mapsBefore)) {
        state.map->_order = state.order;
        state.map->_parent_key = state.parentKey;
        state.map->_child_keys = state.childKeys;
        state.map->_map_group_keys = state.groupKeys;
    }
    qCWarning(lcTrees) << "the map arrangement could not be stored";
    showMessage(QColorMessageBox::Warning, tr("The maps could not be saved."));
    loadModelData();
}

// ---- Mouse and keyboard -------------------------------------------------------------------------

void PxMapTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A left double click on a row is handled here in full; passing it on as well could toggle the
    // row a second time.
    const QModelIndex index = indexAt(event->pos());
    QStandardItem *item = itemAt(index);
    if (event->button() != Qt::LeftButton || !item) {
        PxSideContentView::mouseDoubleClickEvent(event);
        return;
    }
    // The expanded state belongs to the first column, so a click in another column is mapped to
    // it.
    const QModelIndex first = index.sibling(index.row(), 0);
    setExpanded(first, !isExpanded(first));
}

void PxMapTreeView::keyPressEvent(QKeyEvent *event)
{
    // Besides dropping the selection, this clears the current row, so a following add goes to the
    // top level. The key still reaches the base class.
    if (event->key() == Qt::Key_Escape) {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    PxSideContentView::keyPressEvent(event);
}

} // namespace UI
