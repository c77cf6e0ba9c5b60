/*
 * Shows device groups as a tree of groups, devices and channels, connects devices from it, and
 * lets groups be rearranged or filled by dragging. loadModelData builds the rows from the hub's
 * records, and later actions look the record behind a row up again through hubGroup or hubDevice.
 * A move inside the tree shifts the rows first, and the queued slotReorderItems then derives the
 * records from the rows and stores them. A drop from another tree changes and stores the group's
 * record first and adds the row afterwards. When a store is refused, the records are put back and
 * the tree is reloaded. Trees of one container share one model.
 */
#include "GroupTreeView.h"

#include "TreeItemDelegate.h"
#include "TreesLog.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxDragData.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace UI {

namespace {

// What a reorder may have to put back when the database does not take it.
struct GroupState
{
    // The hub's own record, held by pointer; the other fields are copies of its values, which the
    // restore writes back through this pointer.
    TySpDeviceGroupInfo group;
    qint64 parentIndex;
    QString parentGuid;
    QString deviceList;
    int sequence;
    QList<TySpDeviceInfo> devices;
    QList<TySpDeviceGroupInfo> children;
};

// A device with the groups it belonged to before a reorder. The same list serves twice: to strip
// the rebuilt groups from the device, and to restore its full set when storing fails.
struct DeviceGroups
{
    TySpDeviceInfo device;
    QList<TySpDeviceGroupInfo> groups;
};

// Adds the guids of the groups below this one, at any depth, but not the group's own guid, which
// the caller inserts itself. The set doubles as the visited list, so a cycle in the child lists
// ends the recursion. With A over B over C, a call for A adds B and C.
void collectDescendants(const TySpDeviceGroupInfo &group, QSet<QString> &into)
{
    for (const TySpDeviceGroupInfo &child : qAsConst(group->lstChildGroups)) {
        if (!child || into.contains(child->strGuid))
            continue;
        into.insert(child->strGuid);
        collectDescendants(child, into);
    }
}

} // namespace

// The first tree of a container creates the model, registers it there and fills it; a later tree
// finds it and uses the rows already loaded. Without a container the tree fills a model of its
// own. A new model has the application as its parent, so it is not destroyed with the view that
// created it.
PxGroupTreeView::PxGroupTreeView(QWidget *parent, VxContainer *container)
    : PxConnectableTreeView(parent, container,
                            container && container->m_pGroupTreeModel ? container->m_pGroupTreeModel
                                                                      : new PxGroupTreeItemModel(qApp))
{
    setObjectName(QStringLiteral("PxGroupTreeView"));
    // The cast relies on the base class having been given a PxGroupTreeItemModel in the
    // initializer above, whichever branch supplied it.
    m_pGroupModel = static_cast<PxGroupTreeItemModel *>(m_pModel);
    applySkinLook(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_pMenu = new QPxMenu(this);
    m_pActConnect = new QAction(tr("Device Connect"), this);
    m_pActConnect->setToolTip(m_pActConnect->text());
    m_pActDisconnect = new QAction(tr("Device Disconnect"), this);
    m_pActDisconnect->setToolTip(m_pActDisconnect->text());
    connect(m_pActConnect, &QAction::triggered, this, &PxGroupTreeView::slotActDeviceConnect);
    connect(m_pActDisconnect, &QAction::triggered, this, &PxGroupTreeView::slotActDeviceDisconnect);

    // Queued, so the row is opened only after the proxy has finished the work during which it
    // emitted the signal.
    connect(m_pProxy, &QPxTreeItemProxyModel::signalExpandIndex, this, &PxGroupTreeView::slotExpandIndex,
            Qt::QueuedConnection);
    connect(this, &QPxTreeView::signalShowContextMenu, this, &PxGroupTreeView::showContextMenu);
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::ChangeLogginStatus, this,
            &PxGroupTreeView::slotChangeLoginStatus);
    // Queued, so the drop handler returns before slotReorderItems reads the rows, possibly
    // rearranges them, and writes to the database.
    connect(this, &PxGroupTreeView::signalReorderItems, this, &PxGroupTreeView::slotReorderItems, Qt::QueuedConnection);

    if (container && !container->m_pGroupTreeModel) {
        container->m_pGroupTreeModel = m_pGroupModel;
        m_pGroupModel->setHorizontalHeaderLabels({tr("Groups")});
        loadModelData();
    } else if (!container) {
        loadModelData();
    }
}

void PxGroupTreeView::slotGroupCountChange(int)
{
    updateHeaderCount();
}

void PxGroupTreeView::slotChangeLoginStatus(bool bLogin)
{
    if (!bLogin && m_pCountLabel)
        m_pCountLabel->clear();
    loadModelData();
}

// The flag is not read: either value clears the count and rebuilds the tree.
void PxGroupTreeView::slotChangeConfig(bool)
{
    if (m_pCountLabel)
        m_pCountLabel->clear();
    loadModelData();
}

// Rebuilds all rows from the hub. Group rows start at the listed groups that have no listed
// ancestor; everything else is reached from those through the child lists. Pointers to rows held
// from before the call are invalid afterwards.
void PxGroupTreeView::loadModelData()
{
    // The open rows must be noted before the rows are removed, since the view forgets their state
    // with them. The guard opens them again when the function ends, once the new rows exist.
    const QStringList expanded = expandedRowKeys();
    const auto reopen = qScopeGuard([this, &expanded] { expandRowKeys(expanded); });
    m_pModel->removeRows(0, m_pModel->rowCount());
    m_pModel->SetCount(0);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QList<TySpDeviceGroupInfo> groups = hub->GetAllDeviceGroup(false);
    // Takes out null entries, so the loops below may dereference each group without a check.
    groups.removeAll(TySpDeviceGroupInfo());
    QSet<qint64> listed;
    for (const TySpDeviceGroupInfo &group : qAsConst(groups))
        listed.insert(group->nIndex);
    QList<TySpDeviceGroupInfo> top;
    for (const TySpDeviceGroupInfo &group : qAsConst(groups)) {
        const QList<int> ancestors = hub->GetAllParentIndex(int(group->nIndex));
        // A group is top level when none of its ancestors is in the list, not only when it has no
        // parent. With 1 over 2 over 3 and only 2 and 3 listed, 2 becomes a top row because 1 is
        // absent, and 3 is left for the recursion because 2 is present.
        const bool under
            = std::any_of(ancestors.begin(), ancestors.end(), [&](int index) { return listed.contains(index); });
        if (!under)
            top << group;
    }
    // Stable, so groups with equal sequence numbers keep the order in which the hub returned them.
    std::stable_sort(top.begin(), top.end(), [](const TySpDeviceGroupInfo &a, const TySpDeviceGroupInfo &b) {
        return a->nSequence < b->nSequence;
    });
    // The count covers the top-level groups only; nested groups are not included.
    m_pModel->SetCount(top.size());
    // A group is shown once: a damaged table with a cycle or a shared child cannot recurse for ever.
    QSet<QString> placed;
    for (const TySpDeviceGroupInfo &group : qAsConst(top))
        addGroupItem(m_pModel->invisibleRootItem(), group, placed);
    updateHeaderCount();
}

// Adds one row for the group, then its child groups, then its devices, which is the order
// getRecursiveDeviceGroupInfo also enforces after a move. A guid already in placed is skipped
// together with everything below it.
void PxGroupTreeView::addGroupItem(QStandardItem *parent, const TySpDeviceGroupInfo &group, QSet<QString> &placed)
{
    if (placed.contains(group->strGuid))
        return;
    placed.insert(group->strGuid);
    auto *row = new QPxStandardItem(group->strName);
    row->setToolTip(group->strName.toHtmlEscaped());
    row->setEditable(false);
    row->setDragEnabled(true);
    // Whether a drop is possible is decided by acceptsMove and foreignTarget from the position and
    // the records, not by this item flag.
    row->setDropEnabled(false);
    row->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
    row->setData(int(TREE_DATA_DEVICE_GROUP), kTreeKindRole);
    row->setData(QVariant::fromValue(group), kTreeRecordRole);
    setTreeItemIcon(row, TREE_ICON_GROUP);
    parent->appendRow(row);
    for (const TySpDeviceGroupInfo &child : qAsConst(group->lstChildGroups))
        if (child)
            addGroupItem(row, child, placed);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const QString login = hub->Get_LoginUser();
    // Members the logged-in user has no right to get no row. A reorder therefore cannot find them
    // in the tree and has to carry them over from the record.
    for (const TySpDeviceInfo &device : qAsConst(group->lstDevices))
        if (device && hub->IsUserDevice(login, device->GetGuid()))
            addItem(row, device, TREE_DATA_DEVICE);
}

// Adds a device row and, for a non-camera device that can have children, one channel row per
// child. The recursion passes the channel kind, so it stops after one level.
void PxGroupTreeView::addItem(QStandardItem *parent, const TySpDeviceInfo &device, int kind)
{
    QPxStandardItem *row = deviceItem(device, kind);
    row->setToolTip(device->GetDeviceName(true).toHtmlEscaped());
    CXDIManage *session = GetXDIManager()->Get(int(device->GetManagerID()));
    // A row is enabled only while its manager's session exists and is connected. Double click and
    // the context menu both test this flag before offering or starting a connection.
    row->setEnabled(session && session->IsConnected());
    parent->appendRow(row);
    const PX_DEVICE_TYPE type = device->GetDeviceType();
    if (kind == TREE_DATA_DEVICE && !IsCameraDevice(type) && HasChildDevice(type))
        for (const TySpDeviceInfo &child : qAsConst(device->childDevices))
            if (child)
                addItem(row, child, TREE_DATA_CHANNEL);
}

// Groups and devices with channels open or close; a single device or a channel asks to be
// connected. Opening and closing also works on disabled rows, since only the connect signal at the
// end tests the flag.
void PxGroupTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    QStandardItem *item = itemAt(index);
    if (!item)
        return;
    // Expansion belongs to the row's first column, while the click may have landed in another one.
    const QModelIndex first = index.sibling(index.row(), 0);
    QList<TySpDeviceInfo> devices;
    switch (item->data(kTreeKindRole).toInt()) {
    case TREE_DATA_DEVICE_GROUP:
        setExpanded(first, !isExpanded(first));
        return;
    case TREE_DATA_DEVICE: {
        const TySpDeviceInfo device = hubDevice(item);
        if (!device)
            return;
        // The device type decides here, not the number of channels, so such a device toggles even
        // if its child list is empty.
        if (HasChildDevice(device->GetDeviceType())) {
            setExpanded(first, !isExpanded(first));
            return;
        }
        devices << device;
        break;
    }
    case TREE_DATA_CHANNEL: {
        const TySpDeviceInfo device = hubDevice(item);
        if (!device)
            return;
        devices << device;
        break;
    }
    default:
        return;
    }
    if (item->isEnabled())
        emit signalDeviceItemConnect({}, devices, -1);
}

void PxGroupTreeView::showContextMenu(QPoint, QModelIndex index)
{
    QStandardItem *item = itemAt(index);
    if (!item || !item->isEnabled())
        return;
    // The actions belong to the view, so clearing the menu removes them without deleting them and
    // they can be added again. The menu opens at the cursor; the point passed in is not used.
    m_pMenu->clear();
    m_pMenu->addAction(m_pActConnect);
    m_pMenu->addAction(m_pActDisconnect);
    m_pMenu->exec(QCursor::pos());
}

// Opens a row the proxy asks for, given as an index of the source model. A row that is already
// open is left alone, and devices with channels are not opened this way, so a request does not
// unfold every channel list.
void PxGroupTreeView::slotExpandIndex(const QModelIndex &index, bool expand)
{
    const QModelIndex view = m_pProxy->mapFromSource(index);
    if (!view.isValid() || isExpanded(view))
        return;
    QStandardItem *item = m_pModel->itemFromIndex(index);
    if (item && item->data(kTreeKindRole).toInt() == TREE_DATA_DEVICE) {
        const TySpDeviceInfo device = hubDevice(item);
        if (!device || HasChildDevice(device->GetDeviceType()))
            return;
    }
    setExpanded(view, expand);
}

// The number of channels a device counts for against the panel limit: 0 for null, 1 for a channel,
// otherwise the number of its children with a minimum of 1. A recorder with 16 children counts 16.
int PxGroupTreeView::channelMeasure(const TySpDeviceInfo &device)
{
    if (!device)
        return 0;
    if (device->GetParentDeviceIndex() != 0)
        return 1;
    // A single camera takes a tile like a channel does.
    return device->childDevices.isEmpty() ? 1 : device->childDevices.size();
}

// ---- Drag and drop ------------------------------------------------------------------------------

void PxGroupTreeView::getMimeDataToInfo(const QList<QStandardItem *> &items, QList<TySpDeviceGroupInfo> &groups,
                                        QList<TySpDeviceInfo> &devices) const
{
    groups.clear();
    devices.clear();
    for (QStandardItem *item : items) {
        const int kind = item->data(kTreeKindRole).toInt();
        if (kind == TREE_DATA_DEVICE_GROUP) {
            if (const TySpDeviceGroupInfo group = hubGroup(item))
                groups << group;
        } else if (kind == TREE_DATA_DEVICE || kind == TREE_DATA_CHANNEL) {
            if (const TySpDeviceInfo device = hubDevice(item))
                devices << device;
        }
    }
}

// Decides whether rows of this tree may move to pos and, if so, where. On success parent and row
// give the landing place, with a null parent for the top level; the row is counted while the
// dragged rows are still in place. dragMoveEvent uses it for feedback and dropRows for the move
// itself, so both judge alike.
bool PxGroupTreeView::acceptsMove(const QList<QStandardItem *> &items, const QPoint &pos, QStandardItem **parent,
                                  int *row) const
{
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    getMimeDataToInfo(items, groups, devices);
    if (groups.isEmpty() == devices.isEmpty())
        return false; // both, or nothing the hub knows
    // One such camera refuses the whole drag, even if the other devices could move.
    for (const TySpDeviceInfo &device : qAsConst(devices))
        if (IsNvrCamera(device->GetDeviceType()))
            return false;
    QStandardItem *target = nullptr;
    const DropPlace place = dropPlaceAt(pos, &target);
    const int targetKind = target ? target->data(kTreeKindRole).toInt() : -1;
    if (!devices.isEmpty()) {
        if (!target)
            return false;
        // A device dropped on a group goes behind the group's last row; the edges of a group row
        // do not take devices.
        if (targetKind == TREE_DATA_DEVICE_GROUP && place == DropOnItem) {
            if (!hubGroup(target))
                return false;
            *parent = target;
            *row = target->rowCount();
            return true;
        }
        // Next to another device the drop must fall between rows, and the target must not be one
        // of the dragged rows. With the target at row 2, a drop above it lands at 2 and one below
        // it at 3, in the target's group.
        if (targetKind != TREE_DATA_DEVICE || place == DropOnItem || items.contains(target) || !hubDevice(target))
            return false;
        if (!hubGroup(target->parent()))
            return false;
        *parent = target->parent();
        *row = place == DropAbove ? target->row() : target->row() + 1;
        return true;
    }
    // Groups dropped on empty space go to the end of the top level. Devices were refused there
    // above, because they need a group to belong to.
    if (!target) {
        *parent = nullptr;
        *row = m_pModel->rowCount();
        return true;
    }
    if (targetKind != TREE_DATA_DEVICE_GROUP)
        return false;
    const TySpDeviceGroupInfo targetGroup = hubGroup(target);
    if (!targetGroup)
        return false;
    // A group must not land on or beside itself or anything below it, or it would become its own
    // descendant. With A over B over C, dragging A rules out A, B and C as targets.
    QSet<QString> excluded;
    for (const TySpDeviceGroupInfo &group : qAsConst(groups)) {
        excluded.insert(group->strGuid);
        collectDescendants(group, excluded);
    }
    if (excluded.contains(targetGroup->strGuid))
        return false;
    return dropLanding(items, target, place, parent, row);
}

// The group row that would take devices from another tree at pos, or null when the drop is not
// possible. Unlike a move, such a drop has no position among the rows; it only names a group.
QStandardItem *PxGroupTreeView::foreignTarget(const QList<QStandardItem *> &items, const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    QStandardItem *target = itemAt(index);
    if (!target || target->data(kTreeKindRole).toInt() != TREE_DATA_DEVICE_GROUP || !hubGroup(target))
        return nullptr;
    // Leaves out 5 pixels at the top and bottom of the row. For a row from y 100 to 123, a drop
    // counts from 105 to 118.
    if (!visualRect(index).adjusted(0, 5, 0, -5).contains(pos))
        return nullptr;
    for (QStandardItem *item : items) {
        const TySpDeviceInfo device = hubDevice(item);
        if (device && IsNvrCamera(device->GetDeviceType()))
            return nullptr;
    }
    return target;
}

void PxGroupTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag without a source widget comes from outside the application. Accepting here ignores
    // the position, because Qt sends move events only after the enter event was accepted;
    // dragMoveEvent then judges each place.
    if (!event->source() || !dropsAllowed()) {
        event->ignore();
        return;
    }
    event->accept();
}

void PxGroupTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class runs first, so the accept or ignore set below is the final answer for this
    // position.
    QPxTreeView::dragMoveEvent(event);
    if (!dropsAllowed()) {
        event->ignore();
        return;
    }
    const QList<QStandardItem *> items = readPxDragItems(event, kPxTreeDragFormat);
    bool accept = false;
    // Rows of this model are moved, rows of any other model are copied, so the other tree keeps
    // its devices.
    if (pxDragSourceModel(event->source()) == m_pModel) {
        QStandardItem *parent = nullptr;
        int row = 0;
        accept = acceptsMove(items, event->pos(), &parent, &row);
        event->setDropAction(Qt::MoveAction);
    } else {
        accept = foreignTarget(items, event->pos()) != nullptr;
        event->setDropAction(Qt::CopyAction);
    }
    if (accept)
        event->accept();
    else
        event->ignore();
}

void PxGroupTreeView::dropEvent(QDropEvent *event)
{
    const bool internal = pxDragSourceModel(event->source()) == m_pModel;
    if (!dropRows(readPxDragItems(event, kPxTreeDragFormat), event->pos(), internal)) {
        event->ignore();
        return;
    }
    event->setDropAction(internal ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

// Carries out a drop, testing the position again with the same functions dragMoveEvent used. False
// means nothing was changed.
bool PxGroupTreeView::dropRows(const QList<QStandardItem *> &items, const QPoint &pos, bool fromThisTree)
{
    // Every drop, from here or from another tree, needs edit mode and permission level 0.
    if (!dropsAllowed())
        return false;
    if (fromThisTree) {
        QStandardItem *parent = nullptr;
        int row = 0;
        if (!acceptsMove(items, pos, &parent, &row))
            return false;
        // Only the rows move here. The group records still hold the old arrangement until
        // slotReorderItems has run.
        moveTopRows(items, parent, row);
        emit signalReorderItems();
        return true;
    }
    QStandardItem *target = foreignTarget(items, pos);
    const TySpDeviceGroupInfo group = hubGroup(target);
    if (!group)
        return false;
    qCDebug(lcTrees).noquote() << "target group name" << target->text();
    QList<TySpDeviceInfo> devices;
    for (QStandardItem *item : items) {
        qCDebug(lcTrees).noquote() << "Drop Item" << item->text();
        // Only device rows are added to the group; channels and groups in the drag are passed
        // over.
        if (item->data(kTreeKindRole).toInt() == TREE_DATA_DEVICE)
            if (const TySpDeviceInfo device = hubDevice(item))
                devices << device;
    }
    addDevicesToGroup(group, target, devices);
    return true;
}

// Adds each device at the end of the group and stores the group after each one. Null entries and
// existing members are skipped, so a list of nothing but members returns false without a store.
// Without a group row only the records change.
bool PxGroupTreeView::addDevicesToGroup(const TySpDeviceGroupInfo &group, QStandardItem *groupRow,
                                        const QList<TySpDeviceInfo> &devices)
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    bool changed = false;
    for (const TySpDeviceInfo &device : devices) {
        if (!device || group->lstDevices.contains(device))
            continue;
        int have = 0;
        for (const TySpDeviceInfo &member : qAsConst(group->lstDevices))
            have += channelMeasure(member);
        const int need = channelMeasure(device);
        // Warns only for the device that crosses the limit, and the device is still added. With
        // the group exactly at the limit, one more channel gives the message; once the group is
        // over the limit, further devices give none.
        if (have <= kPanelMaxChannels && have + need > kPanelMaxChannels)
            showMessage(QColorMessageBox::Warning, tr("Panel MAX.CH Over"));

        const QString oldList = group->strDeviceList;
        // Noted before the store, so that a failure takes the group from the device only if the
        // device did not have it before.
        const bool hadGroup = device->GetGroup(group->strGuid);
        group->lstDevices.append(device);
        // The stored list is comma separated: "3,7" becomes "3,7,12" for device index 12, and an
        // empty list becomes "12" without a leading comma.
        if (!group->strDeviceList.isEmpty())
            group->strDeviceList += QLatin1Char(',');
        group->strDeviceList += QString::number(device->GetDeviceIndex());
        // The call gets only the guid, so the hub's record must already hold the new device list
        // at this point.
        if (!hub->UpdateDeviceGroup(group->strGuid)) {
            // Nothing of the drop stays: the record, the device's groups and the rows are the
            // stored ones again.
            group->lstDevices.removeOne(device);
            group->strDeviceList = oldList;
            if (!hadGroup)
                device->RemoveGroup(group->strGuid);
            qCWarning(lcTrees) << "group" << group->nIndex << "could not be stored";
            showMessage(QColorMessageBox::Warning, tr("The group could not be saved."));
            loadModelData();
            // Ends the loop at once: the reload has deleted groupRow, so no further row may be
            // added to it.
            return false;
        }
        device->AddGroup(group);
        for (const TySpDeviceInfo &child : qAsConst(device->childDevices))
            if (child)
                child->AddGroup(group);
        if (groupRow)
            addItem(groupRow, device, TREE_DATA_DEVICE);
        changed = true;
    }
    return changed;
}

// Rewrites the record of one group from its row and then does the same for its child rows. Each
// group clears its lists before its children are visited, and the children append themselves to
// them. Groups are numbered parent first: for A with child B, followed by C, the sequence is A 1,
// B 2, C 3.
void PxGroupTreeView::getRecursiveDeviceGroupInfo(QStandardItem *item, QList<TySpDeviceGroupInfo> &groups,
                                                  int &sequence)
{
    const int kind = item->data(kTreeKindRole).toInt();
    if (kind == TREE_DATA_DEVICE || kind == TREE_DATA_CHANNEL) {
        const TySpDeviceGroupInfo parent = hubGroup(item->parent());
        const TySpDeviceInfo device = hubDevice(item);
        if (parent && device)
            parent->lstDevices.append(device);
        // Does not descend, so the channel rows under a device do not become members of the group.
        return;
    }
    if (kind != TREE_DATA_DEVICE_GROUP)
        return;
    const TySpDeviceGroupInfo group = hubGroup(item);
    if (!group)
        return;
    // The members the logged-in user may not see have no row: they stay, after the rows.
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const QString login = hub->Get_LoginUser();
    // Must be collected before the lists are cleared, since the record is the only place where
    // these members can still be found.
    QList<TySpDeviceInfo> hidden;
    for (const TySpDeviceInfo &device : qAsConst(group->lstDevices))
        if (device && !hub->IsUserDevice(login, device->GetGuid()))
            hidden.append(device);
    group->lstDevices.clear();
    group->lstChildGroups.clear();
    group->strDeviceList.clear();
    // Starts as a top-level group; the parent is filled in below only if the row lies under
    // another group.
    group->nParentIndex = 0;
    group->strParentGuid.clear();
    group->nSequence = ++sequence;
    groups.append(group);
    if (const TySpDeviceGroupInfo parent = hubGroup(item->parent())) {
        group->nParentIndex = parent->nIndex;
        group->strParentGuid = parent->strGuid;
        parent->lstChildGroups.append(group);
    }
    for (int row = 0; row < item->rowCount(); ++row)
        getRecursiveDeviceGroupInfo(item->child(row), groups, sequence);
    group->lstDevices.append(hidden);

    // Child groups first, then devices, then channels, each in the order the operator left them.
    QList<QStandardItem *> order;
    for (int row = 0; row < item->rowCount(); ++row)
        order << item->child(row);
    auto rank = [](QStandardItem *child) {
        const QVariant kind = child->data(kTreeKindRole);
        // The numeric order of the kind values decides the sorting. A row without a kind is ranked
        // as a group.
        return kind.isValid() ? kind.toInt() : TREE_DATA_DEVICE_GROUP;
    };
    QList<QStandardItem *> sorted = order;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](QStandardItem *a, QStandardItem *b) { return rank(a) < rank(b); });
    // Rows are taken out only when the order differs, because removing them loses their open state
    // in the view. Devices keep their order among themselves, so the member list written above
    // still matches the rows.
    if (sorted != order) {
        QList<QList<QStandardItem *>> rows;
        for (QStandardItem *child : qAsConst(sorted))
            rows << item->takeRow(child->row());
        for (const QList<QStandardItem *> &taken : qAsConst(rows))
            item->appendRow(taken);
    }
}

// Turns the arrangement of rows into group records and stores them, or restores everything. The
// steps depend on their order: save the old state, rewrite the records from the rows, rebuild the
// devices' group sets, then write the groups one by one.
void PxGroupTreeView::slotReorderItems()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // Must be taken before getRecursiveDeviceGroupInfo runs, which empties the lists of the very
    // records the hub holds.
    QList<GroupState> groupsBefore;
    for (const TySpDeviceGroupInfo &group : hub->GetAllDeviceGroup(true))
        if (group)
            groupsBefore.append({group, group->nParentIndex, group->strParentGuid, group->strDeviceList,
                                 group->nSequence, group->lstDevices, group->lstChildGroups});
    QList<DeviceGroups> setsBefore;
    for (const TySpDeviceInfo &device : hub->GetAllDevice(true))
        if (device)
            setsBefore.append({device, device->GetAllGroup()});

    int sequence = 0;
    QList<TySpDeviceGroupInfo> groups;
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        getRecursiveDeviceGroupInfo(m_pModel->item(row), groups, sequence);

    // The devices' own group sets follow the new membership: the user rights read them.
    QSet<QString> rebuilt;
    for (const TySpDeviceGroupInfo &group : qAsConst(groups))
        rebuilt.insert(group->strGuid);
    // Takes the rebuilt groups from every device first and gives them back by membership below. A
    // device dragged from A to B thus loses A and gains B, while groups that are not in the tree
    // stay in its set.
    for (const DeviceGroups &entry : qAsConst(setsBefore))
        for (const TySpDeviceGroupInfo &group : entry.groups)
            if (group && rebuilt.contains(group->strGuid))
                entry.device->RemoveGroup(group->strGuid);
    for (const TySpDeviceGroupInfo &group : qAsConst(groups)) {
        for (const TySpDeviceInfo &member : qAsConst(group->lstDevices)) {
            member->AddGroup(group);
            for (const TySpDeviceInfo &child : qAsConst(member->childDevices))
                if (child)
                    child->AddGroup(group);
        }
    }

    bool stored = true;
    for (const TySpDeviceGroupInfo &group : qAsConst(groups)) {
        // The text list is made from the finished member list, so it includes the hidden members.
        // Storing stops at the first group refused.
        group->strDeviceList = QGlobalConfig::DeviceListToString(group->lstDevices, false);
        if (!hub->UpdateDeviceGroup(group->strGuid)) {
            stored = false;
            break;
        }
    }
    if (stored)
        return;
    // The database did not take the whole arrangement: the records get their stored state back,
    // what was already written is written back, and the tree shows the stored groups again.
    for (const GroupState &state : qAsConst(groupsBefore)) {
        state.group->nParentIndex = state.parentIndex;
        state.group->strParentGuid = state.parentGuid;
        state.group->strDeviceList = state.deviceList;
        state.group->nSequence = state.sequence;
        state.group->lstDevices = state.devices;
        state.group->lstChildGroups = state.children;
    }
    // The whole set is replaced, so groups gained by the failed move disappear along with the lost
    // ones coming back.
    for (const DeviceGroups &entry : qAsConst(setsBefore)) {
        entry.device->RemoveAllGroup();
        for (const TySpDeviceGroupInfo &group : entry.groups)
            entry.device->AddGroup(group);
    }
    for (const TySpDeviceGroupInfo &group : qAsConst(groups))
        hub->UpdateDeviceGroup(group->strGuid);
    qCWarning(lcTrees) << "the group arrangement could not be stored";
    showMessage(QColorMessageBox::Warning, tr("The groups could not be saved."));
    loadModelData();
}

} // namespace UI
