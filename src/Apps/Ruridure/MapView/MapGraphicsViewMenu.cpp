// The map view's context menu, its fourteen actions and the double click on a link.
#include "Config/GlobalConfig.h"
#include "EMap/MapItemDocument.h"
#include "Live/LivePanel.h"
#include "MainFrame/MainPanel.h"
#include "MapGraphicsItems.h"
#include "MapGraphicsView.h"
#include "MapItemGroupDialog.h"
#include "MapQuickViews.h"
#include "MapViewLog.h"
#include "Widgets/PxMenu.h"

#include <QAction>
#include <QDateTime>

namespace {

using namespace MapItemDocument;

// Compared with the _type of a map item's record, so both numbers must match what the stored
// records carry.
constexpr int kCameraType = 1;
constexpr int kLinkMapType = 3;

} // namespace

// The link from item to device lies in the XML of _ext_info: the text at cam/device is the unique
// key the hub looks the device up by. The item's type is not checked here, so callers that care
// test kCameraType first. A null record gives a null device.
TySpDeviceInfo MapGraphicsView::deviceOfItem(const tySpMapItem &record)
{
    if (!record)
        return {};
    const QDomDocument document = Parse(record->_ext_info, CameraRoot());
    return QGlobalConfig::GetInstance()->GetDeviceByUniqueKey(
        ReadText(GetDomElementByPath(document, QStringLiteral("cam/device"))));
}

// Unlike deviceOfItem(), this checks the type itself, so callers may pass any record, even a null
// one, and take a null map as "not a link".
tySpMap MapGraphicsView::linkedMapOf(const tySpMapItem &record)
{
    if (!record || record->_type != kLinkMapType)
        return {};
    const QDomDocument document = Parse(record->_ext_info, LinkMapRoot());
    return QGlobalConfig::GetInstance()->GetMap(
        ReadText(GetDomElementByPath(document, QStringLiteral("linkmap/linkmap"))));
}

// Runs each time the menu is filled but creates each action only once. The table holds the address
// of each action member, so one loop can create, connect and store them. A new action needs its
// line here and a place in fillContextMenu() or addCommonTail().
void MapGraphicsView::initActions()
{
    struct Entry
    {
        QAction **action;
        const char *text;
        bool checkable;
        void (MapGraphicsView::*slot)();
    };
    // QT_TR_NOOP only marks a text for the translators; the translation itself happens in the tr()
    // calls of the loop.
    const Entry entries[] = {
        {&m_pActDeleteItem, QT_TR_NOOP("Delete Item(s)"), false, &MapGraphicsView::sltActDeleteItem},
        {&m_pActSetGroup, QT_TR_NOOP("Set Group"), false, &MapGraphicsView::sltActSetGroup},
        {&m_pActRemoveGroup, QT_TR_NOOP("Remove Group(s)"), false, &MapGraphicsView::sltActRemoveGroup},
        {&m_pActQuickView, QT_TR_NOOP("Quick View"), false, &MapGraphicsView::sltActQuickView},
        {&m_pActMultiView, QT_TR_NOOP("Multi View"), false, &MapGraphicsView::sltActMultiView},
        {&m_pActCloseMap, QT_TR_NOOP("Close Map"), false, &MapGraphicsView::sltActCloseMap},
        {&m_pActCloseFullMode, QT_TR_NOOP("Close Full Screen"), false, &MapGraphicsView::sltActCloseFullMode},
        {&m_pActGoToLinkMap, QT_TR_NOOP("Go To Link Map"), false, &MapGraphicsView::sltActGoToLinkMap},
        {&m_pActSnapShot, QT_TR_NOOP("SnapShot"), false, &MapGraphicsView::sltActSnapShot},
        {&m_pActShowGroupColor, QT_TR_NOOP("Show Group Color"), true, &MapGraphicsView::sltActShowGroupColor},
        {&m_pActShowDeviceName, QT_TR_NOOP("Show Device Name"), true, &MapGraphicsView::sltActShowDeviceName},
        {&m_pActSideToggle, QT_TR_NOOP("Show Side Menu"), true, &MapGraphicsView::sltActSideToggle},
        {&m_pActFullMode, QT_TR_NOOP("Full Screen"), false, &MapGraphicsView::sltActFullMode},
        {&m_pActAccessModeToggle, QT_TR_NOOP("Mode Change"), false, &MapGraphicsView::sltActAccessModeToggle},
    };
    for (const Entry &entry : entries) {
        if (*entry.action)
            continue;
        // The view is the parent, not the menu. QMenu::clear() deletes actions the menu owns, so
        // these survive each refill and the stored pointers stay valid.
        auto *action = new QAction(tr(entry.text), this);
        action->setToolTip(tr(entry.text));
        action->setCheckable(entry.checkable);
        connect(action, &QAction::triggered, this, entry.slot);
        *entry.action = action;
    }
}

// A selected cluster counts as a selection of its members: one selected badge over three items
// gives three keys, though the items themselves are hidden. The cluster's own key is never
// returned. It takes the read lock, so a caller must not hold m_itemLock for writing.
QStringList MapGraphicsView::GetSelectItemKeys()
{
    QStringList keys;
    QReadLocker locker(&m_itemLock);
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        MapGraphicsGroupItem *cluster = m_members.getMapGroupItem(it.key());
        if (it.value()->IsSelected() || (cluster && cluster->IsSelected()))
            keys << it.key();
    }
    return keys;
}

// Picks the menu by the number of selected items, where a single cluster already counts as many,
// since it stands for at least two items. Without a commander no menu opens.
void MapGraphicsView::showContextMenu(const QPoint &pos)
{
    if (!m_pCommander)
        return;
    const int count = GetSelectItemKeys().size();
    if (count == 0)
        showContextZero(pos);
    else if (count == 1)
        showContextOne(pos);
    else
        showContextMany(pos);
}

void MapGraphicsView::showContextZero(QPoint const &pos)
{
    fillContextMenu(0);
    // The position is relative to the viewport, not to the view with its frame, so the viewport
    // has to map it to the screen.
    m_pContextMenu->exec(viewport()->mapToGlobal(pos));
}

void MapGraphicsView::showContextOne(QPoint const &pos)
{
    fillContextMenu(1);
    m_pContextMenu->exec(viewport()->mapToGlobal(pos));
}

void MapGraphicsView::showContextMany(QPoint const &pos)
{
    fillContextMenu(2);
    m_pContextMenu->exec(viewport()->mapToGlobal(pos));
}

// Fills the menu without opening it. The count is capped at 2, which fillContextMenu() reads as
// "several".
void MapGraphicsView::buildContextMenu()
{
    fillContextMenu(qMin(GetSelectItemKeys().size(), 2));
}

// Rebuilds the menu from nothing on each call, because mode, selection and rights may have changed
// since the last one. The count is a case, 0, 1 or 2 for several, and not a number of items; the
// keys are read again below. initActions() must come first, since the action pointers are used
// right after it.
void MapGraphicsView::fillContextMenu(int count)
{
    initActions();
    m_pContextMenu->clear();
    const bool edit = m_pCommander && m_pCommander->accessMode() == MAP_ACCESS_EDIT;
    if (count > 0 && edit) {
        m_pContextMenu->addAction(m_pActDeleteItem);
        m_pContextMenu->addSeparator();
        m_pContextMenu->addAction(m_pActSetGroup);
        m_pContextMenu->addAction(m_pActRemoveGroup);
        m_pContextMenu->addSeparator();
    }
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const QStringList keys = GetSelectItemKeys();
    if (count == 1 && !keys.isEmpty()) {
        const tySpMapItem record = hub->GetMapItem(keys.constFirst());
        bool quickView = false;
        bool link = false;
        if (record && record->_type == kCameraType)
            quickView = MapQuickViews::MayOpen(deviceOfItem(record));
        else if (record && record->_type == kLinkMapType)
            link = true;
        // Both views need a camera that may be opened. With one item selected they are offered
        // together, while the case of several items offers just the multi view.
        if (quickView) {
            m_pContextMenu->addAction(m_pActQuickView);
            m_pContextMenu->addAction(m_pActMultiView);
        }
        // This section may be empty. By default QMenu shows neighbouring separators as one, so no
        // double line appears.
        m_pContextMenu->addSeparator();
        if (link)
            m_pContextMenu->addAction(m_pActGoToLinkMap);
        m_pContextMenu->addSeparator();
    } else if (count > 1) {
        bool multiView = false;
        for (const QString &key : keys) {
            const tySpMapItem record = hub->GetMapItem(key);
            // One camera that may be opened is enough to offer the entry, so the loop stops there.
            // sltActMultiView() sorts out the others when it runs.
            if (record && record->_type == kCameraType && MapQuickViews::MayOpen(deviceOfItem(record))) {
                multiView = true;
                break;
            }
        }
        if (multiView)
            m_pContextMenu->addAction(m_pActMultiView);
        m_pContextMenu->addSeparator();
    }
    addCommonTail();
}

// Adds the entries that don't depend on the selection. Without a current map just the snapshot and
// the full screen entry are left, since the rest acts on a map.
void MapGraphicsView::addCommonTail()
{
    const bool hasMap = m_pCommander && m_pCommander->getCurrentMap();
    m_pContextMenu->addAction(m_pActSnapShot);
    if (hasMap) {
        // The check marks are set from the commander each time, so they follow changes made
        // elsewhere. setChecked() doesn't emit triggered, the signal the slots are connected to,
        // so nothing is toggled here.
        m_pActShowGroupColor->setChecked(m_pCommander->getShowGroupColor());
        m_pActShowDeviceName->setChecked(m_pCommander->getShowName());
        m_pActSideToggle->setChecked(m_pCommander->getShowSide());
        m_pContextMenu->addAction(m_pActShowGroupColor);
        m_pContextMenu->addAction(m_pActShowDeviceName);
        m_pContextMenu->addAction(m_pActSideToggle);
    }
    if (m_pCommander && m_pCommander->isFullScreen())
        m_pContextMenu->addAction(m_pActCloseFullMode);
    else
        m_pContextMenu->addAction(m_pActFullMode);
    if (!hasMap)
        return;
    const eMapAccessMode mode = m_pCommander->accessMode();
    // Leaving edit mode is always offered, but entering it needs the right to edit. In any other
    // mode the entry is missing.
    if (mode == MAP_ACCESS_EDIT || (mode == MAP_ACCESS_VIEW && MapCommander::MayEdit())) {
        // One action serves both directions, so its text names the mode it leads to.
        const QString text = mode == MAP_ACCESS_VIEW ? tr("Go To Edit Mode") : tr("Go To View Mode");
        m_pActAccessModeToggle->setText(text);
        m_pActAccessModeToggle->setToolTip(text);
        m_pContextMenu->addAction(m_pActAccessModeToggle);
    }
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(m_pActCloseMap);
}

// ---- actions ------------------------------------------------------------------------------------

void MapGraphicsView::sltActDeleteItem()
{
    if (m_pCommander)
        m_pCommander->deleteItems(GetSelectItemKeys());
}

void MapGraphicsView::sltActSetGroup()
{
    // The dialog is not modal, so the selection can still change while it is open.
    // sltSetMapItemGroup() reads the selection when the dialog's signal comes, not when the dialog
    // was opened. Closing the dialog deletes it.
    auto *dialog = new UI::SetMapItemGroupDialog(m_pCommander, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose, true);
    connect(dialog, &UI::SetMapItemGroupDialog::sigSetMapItemGroup, this, &MapGraphicsView::sltSetMapItemGroup);
    dialog->setModal(false);
    dialog->show();
}

// Item and group point at each other, so each item takes two writes, first the item and then the
// group. A refused write rolls back that item alone and the loop goes on with the next. The
// operator gets one warning at the end, however many were refused.
void MapGraphicsView::sltSetMapItemGroup(tySpMapItemGroup spMapItemGroup)
{
    if (!spMapItemGroup)
        return;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    bool refused = false;
    for (const QString &key : GetSelectItemKeys()) {
        const tySpMapItem item = hub->GetMapItem(key);
        if (!item)
            continue;
        const QString previousGroup = item->_group_key;
        // Taken before the key is added, for the way back: if the group held a and b and adding c
        // is refused, it holds a and b again. It is taken anew for each item, so members that were
        // saved before stay in.
        const QStringList previousMembers = spMapItemGroup->_item_keys;
        item->_group_key = spMapItemGroup->_key;
        if (!spMapItemGroup->_item_keys.contains(key))
            spMapItemGroup->_item_keys << key;
        // The hub's records keep what the database holds when a write is refused.
        if (!hub->UpsertMapItem(item, true)) {
            item->_group_key = previousGroup;
            spMapItemGroup->_item_keys = previousMembers;
            refused = true;
            continue;
        }
        if (!hub->UpsertMapItemGroup(spMapItemGroup, true)) {
            spMapItemGroup->_item_keys = previousMembers;
            item->_group_key = previousGroup;
            // The first write had already stored the item with its new group. Restoring the record
            // in memory is therefore not enough, and the old group key is written back too.
            hub->UpsertMapItem(item, true);
            refused = true;
        }
    }
    if (refused)
        warnOperator(tr("The item group could not be saved."));
}

// Works in the opposite order to sltSetMapItemGroup(): the group gives up the item first, then the
// item gives up its group. If the group can't be saved, its member list is restored and the item
// is left as it was.
void MapGraphicsView::sltActRemoveGroup()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    bool refused = false;
    for (const QString &key : GetSelectItemKeys()) {
        const tySpMapItem item = hub->GetMapItem(key);
        if (!item)
            continue;
        // A group key that leads to no group skips this block, but is still cleared from the item
        // below.
        if (const tySpMapItemGroup group = hub->GetMapItemGroup(item->_group_key)) {
            const QStringList previousMembers = group->_item_keys;
            group->_item_keys.removeOne(key);
            if (!hub->UpsertMapItemGroup(group, true)) {
                group->_item_keys = previousMembers;
                refused = true;
                continue;
            }
        }
        const QString previousGroup = item->_group_key;
        item->_group_key.clear();
        if (!hub->UpsertMapItem(item, true)) {
            item->_group_key = previousGroup;
            refused = true;
        }
    }
    if (m_pCommander)
        m_pCommander->setSelectMapItem(m_pCommander->getSelectMapItem());
    if (refused)
        warnOperator(tr("The item group could not be saved."));
}

void MapGraphicsView::sltActQuickView()
{
    const QStringList keys = GetSelectItemKeys();
    // The selection is read again when the action runs, and it may no longer be the single item
    // the menu was built for.
    if (keys.size() != 1)
        return;
    const TySpDeviceInfo device = deviceOfItem(QGlobalConfig::GetInstance()->GetMapItem(keys.constFirst()));
    MapQuickViews::Open(device, true, QDateTime::currentDateTime(), this);
}

// Opens one window for the cameras in the selection. Items without a device, such as links, drop
// out through the null test, so a mixed selection still works, and if no device is left no window
// opens.
void MapGraphicsView::sltActMultiView()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QList<TySpDeviceInfo> devices;
    for (const QString &key : GetSelectItemKeys()) {
        const TySpDeviceInfo device = deviceOfItem(hub->GetMapItem(key));
        // The live panel connects only what the operator may watch; others are left out here.
        if (device && hub->IsUserDevice(hub->Get_LoginUser(), device->GetGuid()))
            devices << device;
    }
    if (devices.isEmpty())
        return;
    VxContainer *container = hub->GetVxContainer();
    auto *window = new REZEZIVED2::MainPanel(801, nullptr, container, true);
    auto *panel = new REZEZIVED2::LivePanel(hub, window, container, window, 0);
    // The window deletes itself when closed, so nothing here has to free it.
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    connect(window, &REZEZIVED2::MainPanel::signalTerminatePannel, window, &REZEZIVED2::MainPanel::terminateFromUser);
    panel->SetMainPanel(window);
    window->popupInitialize(panel, false, false);
    window->setTitleName(tr("Multi View"));
    window->setWindowTitle(tr("Multi View"));
    panel->bottomButtonShowHide(3, false);
    window->show();
    panel->slotNeedConnectDevices(QList<TySpDeviceGroupInfo>(), devices, -1);
    m_pLastMultiView = window;
}

void MapGraphicsView::sltActCloseMap()
{
    if (m_pCommander)
        m_pCommander->clear();
}

void MapGraphicsView::sltActCloseFullMode()
{
    if (m_pCommander)
        emit sigCloseFullScreen();
}

// The menu offers this for a single link, but the loop takes any selection: linkedMapOf() gives
// null for other items, and these are passed over.
void MapGraphicsView::sltActGoToLinkMap()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QList<tySpMap> maps;
    for (const QString &key : GetSelectItemKeys())
        if (const tySpMap map = linkedMapOf(hub->GetMapItem(key)))
            maps << map;
    if (m_pCommander)
        m_pCommander->assigned(maps);
}

void MapGraphicsView::sltActSnapShot()
{
    emit sigSnapShot();
}

// Sends the wanted state, the opposite of what the commander holds now, and changes nothing
// itself. The check mark isn't used, because the next menu sets it from the commander again.
void MapGraphicsView::sltActShowGroupColor()
{
    if (m_pCommander)
        emit sigShowGroupColor(!m_pCommander->getShowGroupColor());
}

void MapGraphicsView::sltActShowDeviceName()
{
    if (m_pCommander)
        emit sigShowDeviceName(!m_pCommander->getShowName());
}

void MapGraphicsView::sltActSideToggle()
{
    emit sigShowSideToggle();
}

void MapGraphicsView::sltActFullMode()
{
    emit sigFullScreen();
}

void MapGraphicsView::sltActAccessModeToggle()
{
    // Any mode other than view mode leads back to view mode, so edit mode is reached from there
    // alone.
    if (m_pCommander)
        m_pCommander->setAccessMode(m_pCommander->accessMode() == MAP_ACCESS_VIEW ? MAP_ACCESS_EDIT : MAP_ACCESS_VIEW);
}

// A double click opens the map behind a link, and on a camera the operator may not view it gives a
// warning. For other items nothing follows, as linkedMapOf() returns null. Clusters are connected
// here too and arrive with their generated key.
void MapGraphicsView::sltItemDblClicked(QString sKey)
{
    const tySpMapItem record = QGlobalConfig::GetInstance()->GetMapItem(sKey);
    if (record && record->_type == kCameraType && MapQuickViews::IsForbidden(deviceOfItem(record))) {
        warnOperator(tr("You are not allowed to view this camera."));
        return;
    }
    const tySpMap map = linkedMapOf(record);
    if (map && m_pCommander)
        m_pCommander->assigned({map});
}
