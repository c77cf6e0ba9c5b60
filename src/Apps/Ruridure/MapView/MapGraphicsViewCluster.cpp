// The clustering pass and the display filters of the map view.
#include "Config/GlobalConfig.h"
#include "MapGraphicsItems.h"
#include "MapGraphicsScene.h"
#include "MapGraphicsView.h"
#include "MapViewLog.h"
#include "Widgets/PxMenu.h"
#include "skin/SkinEntry.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsPixmapItem>

#include <algorithm>

namespace {

// Returns a copy of the skin's font, so a caller never holds a pointer into the skin library. With
// no library, or no font under the id, the result is a default QFont and the text still draws.
QFont SkinFont(unsigned short id)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    QFont *font = skin ? skin->get_font(id) : nullptr;
    return font ? *font : QFont();
}

} // namespace

// An empty filter shows everything, even an item without a group. Once the filter names a group, a
// null group counts as hidden: with the filter {"a"}, a group keyed "a" passes, while one keyed
// "b" and a missing one don't.
bool MapGraphicsView::IsShowGroup(tySpMapItemGroup group)
{
    const QStringList filter = m_pCommander ? m_pCommander->getShowItemGroupFilter() : QStringList();
    if (filter.isEmpty())
        return true;
    return group && filter.contains(group->_key);
}

// An item the hub has no record for passes whatever the filter says. An item whose record names a
// group the hub can't find reaches IsShowGroup() as null, and so shows only while the filter is
// empty.
bool MapGraphicsView::passesFilter(const QString &itemKey)
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const tySpMapItem record = hub->GetMapItem(itemKey);
    return !record || IsShowGroup(hub->GetMapItemGroup(record->_group_key));
}

MapGraphicsGroupItem *MapGraphicsView::createMapGroupItem()
{
    // A spare keeps its generated key, its look and its signal connections. Returning before the
    // setup below matters: running it again would connect the slots twice, and one click would
    // then be handled twice.
    if (!m_spareClusters.isEmpty())
        return m_spareClusters.takeLast();
    auto *cluster = new MapGraphicsGroupItem(m_pCommander, this, m_pScene, nullptr);
    cluster->SetOriginMapItem(nullptr);
    // Clusters have no record in the hub, so they get a key of their own. m_members finds a
    // cluster by this key, which is how the slots tell it from an ordinary item.
    cluster->SetMapItemKey(QGlobalConfig::CreateGUID());
    cluster->SetMoveable(false);
    cluster->SetImage(QStringLiteral(":/RezeziveD2/images/map_ic_group_nor.png"));
    cluster->SetPos(0, 0);
    cluster->SetSize(QSizeF(16.8, 16.8));
    cluster->SetTextFont(SkinFont(36));
    cluster->SetBadgeFont(SkinFont(32));
    cluster->SetTextBgColor(QColor(8, 8, 8, 255));
    cluster->SetTextColor(QColor(180, 0, 8, 255));
    cluster->SetBgBorderColor(QColor(16, 168, 42, 255));
    cluster->SetBgColor(QColor(146, 18, 120, 255));
    cluster->SetBgSize(QSizeF(25.2, 25.2));
    cluster->SetText(QString());
    cluster->SetTextBoxVisible(false);
    cluster->SetToolTip(QStringLiteral("<font color=#aabece>%1</font>").arg(tr("Group")));
    // Queued, because the slot may open a menu with exec(), which runs its own event loop. The
    // cluster's event handler has returned by the time that happens.
    connect(cluster, &MapGraphicsBaseItem::sigSelectChange, this, &MapGraphicsView::sltItemSelectedChange,
            Qt::QueuedConnection);
    connect(cluster, &MapGraphicsBaseItem::sigDblClicked, this, &MapGraphicsView::sltItemDblClicked,
            Qt::QueuedConnection);
    return cluster;
}

// Membership is kept twice, in the cluster's own list of keys and in m_members, and both must be
// written together because clearMapGroupItem() walks the one to undo the other. The member is
// hidden here, since the badge now stands for it. The caller checks that the member isn't in a
// cluster yet.
void MapGraphicsView::enterCluster(MapGraphicsBaseItem *member, MapGraphicsGroupItem *cluster, bool fresh)
{
    const QString key = member->GetMapItemKey();
    cluster->addContain(key);
    m_members.insert({QGlobalConfig::CreateGUID(), key, cluster->GetMapItemKey(), cluster});
    const QPointF topLeft = member->GetBGPos();
    const QPointF bottomRight = member->GetBGBottomRightPos();
    // A reused cluster still carries the edges of its last use, so the first member has to set
    // them instead of widening them. A first member from x 10 to 30 and a second from 25 to 45
    // give the edges 10 and 45, and collide() then centres the badge at 27.5.
    if (fresh) {
        cluster->m_dLeft = topLeft.x();
        cluster->m_dTop = topLeft.y();
        cluster->m_dRight = bottomRight.x();
        cluster->m_dBottom = bottomRight.y();
    } else {
        cluster->m_dLeft = std::min(cluster->m_dLeft, topLeft.x());
        cluster->m_dTop = std::min(cluster->m_dTop, topLeft.y());
        cluster->m_dRight = std::max(cluster->m_dRight, bottomRight.x());
        cluster->m_dBottom = std::max(cluster->m_dBottom, bottomRight.y());
    }
    member->SetVisible(false);
    member->SetTextBoxVisible(false);
}

// Undoes the last pass: each membership is taken back out of its cluster, and clusters left
// without members become spares. While the view is being destroyed the spares are deleted as well.
void MapGraphicsView::clearMapGroupItem()
{
    QList<MapGraphicsGroupItem *> emptied;
    m_members.forEach([&emptied](const _st_map_group_member &member) {
        member.cluster->deleteContain(member.itemKey);
        // The contains() test keeps a cluster from being listed twice. Listed twice among the
        // spares, it would be handed out as two different clusters in the next pass.
        if (member.cluster->ContainCount() == 0 && !emptied.contains(member.cluster))
            emptied << member.cluster;
    });
    m_members.clear();
    // Taking an item out of the scene is the pass's dearest step by far: emptied badges wait,
    // hidden, for the next pass, and go only with the view.
    for (MapGraphicsGroupItem *cluster : emptied) {
        // A selected cluster makes its members count as selected in GetSelectItemKeys(), so a
        // spare must not carry its selection over to the next members.
        cluster->SetSelected(false);
        cluster->SetVisible(false);
        m_spareClusters << cluster;
    }
    if (!m_bDestroying)
        return;
    for (MapGraphicsGroupItem *cluster : qAsConst(m_spareClusters)) {
        // removeItem() hands ownership back from the scene, which is what allows the delete that
        // follows.
        if (cluster->scene())
            cluster->scene()->removeItem(cluster);
        delete cluster;
    }
    m_spareClusters.clear();
}

// Rebuilds the clusters from nothing, so it can run after any change of items, filter or mode.
// Items A (x 0 to 20), B (15 to 35) and C (30 to 50) show the chain: A's turn makes a cluster and
// takes in B, then B's turn finds that cluster and adds C. All three end behind one badge centred
// at 25, though A and C don't touch.
void MapGraphicsView::collide()
{
    QReadLocker locker(&m_itemLock);
    clearMapGroupItem();
    const bool showNames = m_pCommander && m_pCommander->getShowName();
    const bool edit = m_pCommander && m_pCommander->accessMode() == MAP_ACCESS_EDIT;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        MapGraphicsBaseItem *x = it.value();
        if (!passesFilter(it.key())) {
            x->SetVisible(false);
            x->SetTextBoxVisible(false);
            continue;
        }
        x->SetVisible(true);
        x->SetTextBoxVisible(showNames);
        // In edit mode items are never clustered, so each one that passes the filter stays visible
        // by itself.
        if (edit)
            continue;
        bool joined = false;
        const QList<QGraphicsItem *> colliding = m_pScene->collidingItems(x, Qt::IntersectsItemBoundingRect);
        for (QGraphicsItem *graphics : colliding) {
            if (!graphics || graphics == m_pBackgroundItem)
                continue;
            auto *h = dynamic_cast<MapGraphicsBaseItem *>(graphics);
            if (!h)
                continue;
            const QString hKey = h->GetMapItemKey();
            // The key lookup finds clusters that have members. The cast also catches the emptied
            // spares, which m_members no longer knows.
            if (m_members.getMapGroupItemByGroupKey(hKey) || dynamic_cast<MapGraphicsGroupItem *>(h))
                continue;
            if (!m_items.contains(hKey) || !passesFilter(hKey))
                continue;
            // The neighbour's cluster comes first, then that of x, and a new one is made only if
            // neither has any. If both already sit in different clusters, these stay separate: an
            // item belongs to the first cluster that took it.
            MapGraphicsGroupItem *cluster = m_members.getMapGroupItem(hKey);
            const bool foundAsH = cluster != nullptr;
            if (!cluster)
                cluster = m_members.getMapGroupItem(it.key());
            if (!cluster) {
                cluster = createMapGroupItem();
                enterCluster(x, cluster, true);
            }
            if (foundAsH && !m_members.getMapGroupItem(it.key()))
                enterCluster(x, cluster, false);
            if (!cluster->isContain(hKey))
                enterCluster(h, cluster, false);
            cluster->SetCenterPos(
                QPointF((cluster->m_dLeft + cluster->m_dRight) / 2, (cluster->m_dTop + cluster->m_dBottom) / 2));
            cluster->SetVisible(true);
            cluster->SetTextBoxVisible(false);
            joined = true;
        }
        // x was made visible at the start of its turn, even if an earlier item had already drawn
        // it into a cluster. enterCluster() doesn't run again for such a member, so it is hidden
        // here.
        if (joined) {
            x->SetVisible(false);
            x->SetTextBoxVisible(false);
        }
    }
}

// The argument only tells whether there is a filter. Which groups pass is read from the commander
// through passesFilter(), so the commander must already hold the new filter when this runs.
void MapGraphicsView::sltShowItemGroupFilter(QStringList groups)
{
    {
        // The inner block releases this lock before collide() takes the same one. A nested read
        // lock can block for good on a non-recursive lock when a writer is waiting in between.
        QReadLocker locker(&m_itemLock);
        const bool showNames = m_pCommander && m_pCommander->getShowName();
        QGlobalConfig *hub = QGlobalConfig::GetInstance();
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            if (groups.isEmpty()) {
                it.value()->SetVisible(true);
                it.value()->SetTextBoxVisible(showNames);
                continue;
            }
            if (!hub->GetMapItem(it.key()))
                continue;
            const bool visible = passesFilter(it.key());
            it.value()->SetVisible(visible);
            it.value()->SetTextBoxVisible(visible && showNames && !m_members.getMapGroupItem(it.key()));
        }
    }
    collide();
}

void MapGraphicsView::sltShowGroupColorChanged(bool show)
{
    QReadLocker locker(&m_itemLock);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (!show) {
            it.value()->ClearGroupColor();
            continue;
        }
        const tySpMapItem record = hub->GetMapItem(it.key());
        // Without a record the item keeps the colour it has, whereas a record whose group can't be
        // found has its colour cleared.
        if (!record)
            continue;
        const tySpMapItemGroup group = hub->GetMapItemGroup(record->_group_key);
        if (group)
            it.value()->SetGroupColor(QColor::fromRgba(group->_rgba));
        else
            it.value()->ClearGroupColor();
    }
}

void MapGraphicsView::sltShowNameChanged(bool show)
{
    QReadLocker locker(&m_itemLock);
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // Items that are filtered out or stand behind a badge are hidden, so their names stay off
        // even when names are switched on.
        const bool shown = passesFilter(it.key()) && !m_members.getMapGroupItem(it.key());
        it.value()->SetTextBoxVisible(show && shown);
    }
}

// Serves items and clusters alike. An item's record goes to the commander, while a cluster opens a
// menu of its members, where a choice emits the select signal of the chosen item. Deselection and
// changes during a drag are ignored.
void MapGraphicsView::sltItemSelectedChange(QString key, bool selected)
{
    if (!selected || m_bDragging)
        return;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    if (MapGraphicsGroupItem *cluster = m_members.getMapGroupItemByGroupKey(key)) {
        m_pClusterMenu->clear();
        const QStringList members = cluster->GetAllContain();
        for (const QString &memberKey : members) {
            const tySpMapItem record = hub->GetMapItem(memberKey);
            if (!record)
                return;
            QAction *entry = m_pClusterMenu->addAction(record->_name);
            // The entry captures the member's key, not its pointer, and looks the item up when
            // triggered, so an item that has gone by then is simply not found.
            connect(entry, &QAction::triggered, this, [this, memberKey]() {
                qCDebug(lcMap) << "item key : " << memberKey;
                if (MapGraphicsBaseItem *item = itemOf(memberKey))
                    emit item->sigSelectChange(memberKey, true);
            });
        }
        if (!members.isEmpty())
            m_pClusterMenu->exec(QCursor::pos());
        return;
    }
    const tySpMapItem record = hub->GetMapItem(key);
    if (record && m_pCommander)
        m_pCommander->setSelectMapItem(record);
}
