/*
 * Lets an administrator pick devices, device groups or favourites for a user, and devices for a
 * user group, by ticking entries in a left list that then appear in a right one. A shared base
 * page builds the search box, the arrow and either two tables or two trees. Each derived page is
 * loaded first, which stores the record to edit and fills the lists; ticks then change only the
 * right list; saving clears the record's map and rebuilds it from what the right list holds. Load
 * and save answer 0 or a negative code when something they need is absent.
 */
#include "UserAllowPages.h"

#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "SetupKit/Views/CmnSetupTblView.h"
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/TextColorButton.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Can be null. The page constructor tests it once and leaves early, so the Create methods it calls
// afterwards use it without a test.
GUI_SKIN::CSkinEntry *skin()
{
    return VxSetupContainer::instance()->m_pSkinEntry;
}

// The map's records in ascending database index.
template<typename Record, typename Index>
QList<QSharedPointer<Record>> byIndex(const QMap<QString, QSharedPointer<Record>> &map, Index index)
{
    // Null records take part in the sort, ranked 0 by the index functions below, and the callers
    // skip them afterwards. Records with the same index come out in no fixed order.
    QList<QSharedPointer<Record>> list = map.values();
    std::sort(list.begin(), list.end(), [index](const QSharedPointer<Record> &a, const QSharedPointer<Record> &b) {
        return index(a) < index(b);
    });
    return list;
}

qint64 deviceIndex(const TySpDeviceInfo &device)
{
    return device ? device->GetDeviceIndex() : 0;
}

qint64 favoriteIndex(const TySpFavoriteInfo &favorite)
{
    return favorite ? favorite->favorite_index : 0;
}

// The column takes ownership of the new line. `top` is used above and below alike, so 17 adds 34
// pixels to the height of the line.
QHBoxLayout *row(QVBoxLayout *column, int top)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(20, top, 20, top);
    line->setSpacing(0);
    column->addLayout(line);
    return line;
}
} // namespace

// --- shared layout -------------------------------------------------------------------------------

QUserPickPage::QUserPickPage(QWidget *parent, const QString &title, const QString &hint, bool trees)
    : QMenuDialog(parent, Qt::FramelessWindowHint)
{
    // A dialog is a window of its own unless told otherwise: the page lives inside its host.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    // Closing the page destroys it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    if (!skin())
        return;
    // A colour or font the skin lacks leaves the label with its default; only the width is set in
    // every case.
    auto label = [this](const QString &text, int font, int width) {
        auto *made = new QLabel(text, this);
        if (QColor *colour = skin()->get_define_color(8)) {
            QPalette palette = made->palette();
            palette.setColor(QPalette::WindowText, *colour);
            made->setPalette(palette);
        }
        if (QFont *chosen = skin()->get_font(font))
            made->setFont(*chosen);
        made->setFixedWidth(width);
        return made;
    };
    m_pTitle = label(title, 19, 277);
    m_pHint = label(hint, 21, 470);
    // The first step that fails skips the rest, and the lists come last. A page that leaves here
    // has no lists, which is what the load methods test for.
    if (!CreateEditItems(trees) || !CreateButtonItems() || !CreateTableItems(trees))
        return;
    // Only one pair exists, trees or tables, and the other pair is never created. The casts give
    // both branches the common type QWidget.
    QWidget *all = trees ? static_cast<QWidget *>(m_pAllTree) : m_pAllTable;
    QWidget *chosen = trees ? static_cast<QWidget *>(m_pSelectedTree) : m_pSelectedTable;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    column->addSpacing(16);
    QHBoxLayout *top = row(column, 0);
    top->addWidget(m_pSearch);
    top->addSpacing(50);
    top->addWidget(m_pTitle);
    top->addStretch();
    column->addSpacing(8);
    QHBoxLayout *tables = row(column, 0);
    tables->addWidget(all);
    tables->addSpacing(12);
    tables->addWidget(m_pArrow);
    tables->addSpacing(12);
    tables->addWidget(chosen);
    column->addSpacing(75);
    QHBoxLayout *bottom = row(column, 17);
    bottom->addWidget(m_pHint);
    bottom->addStretch();
    // The search is wired to the left list only; the chosen entries on the right are not filtered.
    if (trees) // the tree's search slot is private: reachable by name only
        connect(m_pSearch, SIGNAL(sigTextChanged(QString)), m_pAllTree, SLOT(slotKeyboardSearch(QString)));
    else
        connect(m_pSearch, &QOrviaSearch::sigTextChanged, m_pAllTable, &QCmnSetupTblView::slotKeyboardSearch);
}

// The skin entry serves only as a condition here: the search box is made if it exists with that
// flag set, and nothing else is read from it.
bool QUserPickPage::CreateEditItems(bool trees)
{
    GUI_SKIN::TextButtonInfos *info = skin()->get_text_button_info(trees ? 5 : 2);
    if (!info || !(info->flags & 0x20))
        return false;
    m_pSearch = CreateOrviaSearch(1, tr("Search"), this);
    if (!m_pSearch)
        return false;
    m_pSearch->setFixedSize(277, 34);
    return true;
}

bool QUserPickPage::CreateButtonItems()
{
    GUI_SKIN::ButtonImages *arrow = skin()->get_button_image(100);
    if (!arrow)
        return false;
    // A picture between the lists, not a control: it stays disabled.
    m_pArrow = new UI::QTextColorButton(this, 4, QString());
    // The same colour goes in for each state, so the background does not change with the button's
    // state.
    if (QColor *colour = skin()->get_define_color(9))
        m_pArrow->setBackgroundColors(*colour, *colour, *colour, *colour, *colour);
    m_pArrow->setImages(arrow->normal, arrow->over, arrow->pressed, arrow->selected, arrow->disabled);
    if (QFont *font = skin()->get_font(19))
        m_pArrow->setFont(*font);
    // The button takes the size of its normal picture; without one the layout decides.
    if (arrow->normal)
        m_pArrow->setFixedSize(arrow->normal->size());
    m_pArrow->setEnabled(false);
    return true;
}

// Both lists of a pair are created together, so a test of one covers the other. Their height is
// fixed and their width grows, which lets them share what the arrow leaves.
bool QUserPickPage::CreateTableItems(bool trees)
{
    VxContainer *container = VxSetupContainer::instance()->m_pContainer;
    if (trees) {
        m_pAllTree = new QGroupTreeView(this, container, 34, true, true);
        m_pSelectedTree = new QGroupTreeView(this, container, 34, false, true);
        for (QGroupTreeView *tree : {m_pAllTree, m_pSelectedTree}) {
            tree->header()->hide();
            tree->setFixedHeight(306);
            tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
        return true;
    }
    m_pAllTable = new QCmnSetupTblView(this, container, true);
    m_pSelectedTable = new QCmnSetupTblView(this, container, false);
    for (QCmnSetupTblView *table : {m_pAllTable, m_pSelectedTable}) {
        table->setFixedHeight(306);
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    return true;
}

// Fills the page itself and draws the one-pixel line along its top edge.
void QUserPickPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    painter.setPen(m_linePen);
    painter.drawLine(0, 0, width() - 1, 0);
}

// --- devices -------------------------------------------------------------------------------------

QUserDeviceDlg::QUserDeviceDlg(QWidget *parent, Qt::WindowFlags)
    : QUserPickPage(parent, tr("Selected device list"), tr("Please select the device you want to add to the User"),
                    false)
{ }

// Loads the page for a user (modes 2 and 3). What is offered comes from the user group's map, not
// from `devices`, so a user can only be given what the group has. -1 means no user, -2 no group.
int QUserDeviceDlg::LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                                   QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                   QList<QSharedPointer<tagFavoriteStruct>> *,
                                   QList<QSharedPointer<tagUserGroupStruct>> *, QList<QSharedPointer<_PX_USER_INFO>> *,
                                   QSharedPointer<tagUserGroupStruct> userGroup, QSharedPointer<_PX_USER_INFO> user)
{
    m_nEditMode = mode;
    if (!user)
        return -1;
    if (!userGroup)
        return -2;
    m_group = userGroup;
    m_user = user;
    m_pDevices = devices;
    // The records are stored before this test, so a page without lists still knows what it edits
    // and answers 0.
    if (!m_pAllTable)
        return 0;
    const QList<TySpDeviceInfo> offered = byIndex(userGroup->device_map, deviceIndex);
    // Channels, which have a parent, get no row of their own; saving adds them along with their
    // recorder.
    for (const TySpDeviceInfo &device : offered)
        if (device && device->GetParentGuid().isEmpty())
            m_pAllTable->insertItem(-1, device);
    if (mode != 3)
        return 0;
    // Only the group's own records count: a device the group no longer allows is dropped.
    for (const TySpDeviceInfo &device : byIndex(user->device_map, deviceIndex)) {
        // contains() compares the pointers, so a user's device counts only if it is the very
        // object in the group's map; another object with the same GUID is left out.
        if (!device || !device->GetParentGuid().isEmpty() || !offered.contains(device))
            continue;
        m_pSelectedTable->insertItem(-1, device);
        m_pAllTable->updateItem(device, true);
    }
    return 0;
}

// Loads the page for a user group (modes 0 and 1). Here the caller's whole device list is offered,
// in its own order, and a missing list offers nothing.
int QUserDeviceDlg::LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                                   QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                   QList<QSharedPointer<tagFavoriteStruct>> *,
                                   QList<QSharedPointer<tagUserGroupStruct>> *,
                                   QSharedPointer<tagUserGroupStruct> userGroup)
{
    m_nEditMode = mode;
    if (!userGroup)
        return -1;
    m_group = userGroup;
    m_pDevices = devices;
    if (!m_pAllTable)
        return 0;
    for (const TySpDeviceInfo &device : devices ? *devices : QList<TySpDeviceInfo>())
        if (device && device->GetParentGuid().isEmpty())
            m_pAllTable->insertItem(-1, device);
    // A group being added starts with an empty right list, whatever its map holds.
    if (mode != 1)
        return 0;
    // Sorted by index so that the right list does not follow the map's own order, which is by
    // GUID.
    for (const TySpDeviceInfo &device : byIndex(userGroup->device_map, deviceIndex)) {
        if (!device || !device->GetParentGuid().isEmpty())
            continue;
        // Each device goes in on the right and is ticked on the left, so that the two lists start
        // out in agreement.
        m_pSelectedTable->insertItem(-1, device);
        m_pAllTable->updateItem(device, true);
    }
    return 0;
}

bool QUserDeviceDlg::AddSelectTblItems(QSharedPointer<DEVICE_INFO> device)
{
    if (!device || !m_pSelectedTable)
        return false;
    m_pSelectedTable->insertItem(-1, device);
    return true;
}

bool QUserDeviceDlg::DeleteSelectTblItems(QSharedPointer<DEVICE_INFO> device)
{
    if (!device || !m_pSelectedTable)
        return false;
    m_pSelectedTable->removeItem(device);
    return true;
}

// `selectRow` counts rows of the left list and means nothing in the right one, so the device
// itself is looked up and passed on.
void QUserDeviceDlg::slotCheckClicked(int selectRow, bool bCheck)
{
    const TySpDeviceInfo device = m_pAllTable ? m_pAllTable->getSelectIndexInfoEx(selectRow) : TySpDeviceInfo();
    if (!device)
        return;
    if (bCheck)
        AddSelectTblItems(device);
    else
        DeleteSelectTblItems(device);
}

// The mode picks the record to write: 2 and 3 the user, 0 and 1 the group. Any other mode, or a
// record that was never loaded, answers -4 before anything is cleared.
int QUserDeviceDlg::SaveToDlgItems()
{
    QMap<QString, TySpDeviceInfo> *map = nullptr;
    if ((m_nEditMode == 2 || m_nEditMode == 3) && m_user)
        map = &m_user->device_map;
    else if ((m_nEditMode == 0 || m_nEditMode == 1) && m_group)
        map = &m_group->device_map;
    else
        return -4;
    // The map is rebuilt rather than patched, so a device that was unticked goes, and its channels
    // with it.
    map->clear();
    // A chosen recorder brings every one of its channels.
    for (int row = 0; m_pSelectedTable && row < m_pSelectedTable->getRowCount(); ++row) {
        const TySpDeviceInfo device = m_pSelectedTable->getSelectIndexInfoEx(row);
        if (!device)
            continue;
        // Keyed by GUID, so a device met twice is stored once. A recorder with 4 channels makes 5
        // entries out of one row.
        map->insert(device->GetGuid(), device);
        for (const TySpDeviceInfo &child : device->childDevices)
            if (child)
                map->insert(child->GetGuid(), child);
    }
    return 0;
}

// --- device groups -------------------------------------------------------------------------------

QUserDeviceGroupDlg::QUserDeviceGroupDlg(QWidget *parent, Qt::WindowFlags)
    : QUserPickPage(parent, tr("Selected device group list"),
                    tr("Please select the device group you want to add to the User"), true)
{
    // The tree connects its ticks by slot name while the base class is being built, when this class's
    // slot does not exist yet: the connection is made here, once the slot does.
    if (auto *delegate = m_pAllTree ? qobject_cast<QGroupTreeItemDelegate *>(m_pAllTree->itemDelegate()) : nullptr)
        connect(delegate, &QGroupTreeItemDelegate::signalCheckClicked, this, &QUserDeviceGroupDlg::slotCheckClicked,
                Qt::UniqueConnection);
}

// Null when the list is missing or does not hold the GUID. The search does not stop at a hit, so
// the last of several equal GUIDs wins.
TySpDeviceGroupInfo QUserDeviceGroupDlg::listed(const QString &guid) const
{
    TySpDeviceGroupInfo found;
    for (const TySpDeviceGroupInfo &group : m_pDeviceGroups ? *m_pDeviceGroups : QList<TySpDeviceGroupInfo>())
        if (group && group->strGuid == guid)
            found = group;
    return found;
}

// -1 means no list of groups, -2 no user group or no user. The groups offered are those of the
// caller's list; the user group does not narrow them.
int QUserDeviceGroupDlg::LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *,
                                        QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                                        QList<QSharedPointer<tagFavoriteStruct>> *,
                                        QList<QSharedPointer<tagUserGroupStruct>> *,
                                        QList<QSharedPointer<_PX_USER_INFO>> *,
                                        QSharedPointer<tagUserGroupStruct> userGroup,
                                        QSharedPointer<_PX_USER_INFO> user)
{
    m_nEditMode = mode;
    if (!groups)
        return -1;
    m_pDeviceGroups = groups;
    if (!userGroup || !user)
        return -2;
    m_group = userGroup;
    m_user = user;
    if (!m_pAllTree)
        return 0;
    // Top-level groups go in first, so that they are already in the tree when the second loop
    // names them as parents. Within each loop the order of the list holds.
    for (const TySpDeviceGroupInfo &group : *groups)
        if (group && group->strParentGuid.isEmpty())
            m_pAllTree->insertItem(TySpDeviceGroupInfo(), group);
    for (const TySpDeviceGroupInfo &group : *groups)
        if (group && !group->strParentGuid.isEmpty())
            m_pAllTree->insertItem(listed(group->strParentGuid), group);
    if (mode != 3)
        return 0;
    // Null entries rank as 0 here and are skipped in the loop below.
    QList<TySpDeviceGroupInfo> allowed = user->device_group_map.values();
    std::sort(allowed.begin(), allowed.end(), [](const TySpDeviceGroupInfo &a, const TySpDeviceGroupInfo &b) {
        return (a ? a->nIndex : 0) < (b ? b->nIndex : 0);
    });
    // Two passes for the same reason as on the left: pass 0 takes the groups without a parent,
    // pass 1 the others.
    for (int pass = 0; pass < 2; ++pass) {
        for (const TySpDeviceGroupInfo &group : allowed) {
            // In pass 0 a child gives false != true and is skipped; in pass 1 a top-level group
            // gives true != false and is skipped, so each group is inserted once.
            if (!group || group->strParentGuid.isEmpty() != (pass == 0))
                continue;
            m_pSelectedTree->insertItem(pass == 0 ? TySpDeviceGroupInfo() : listed(group->strParentGuid), group);
            m_pAllTree->updateItem(group, true);
        }
    }
    return 0;
}

// The index belongs to the left tree, so both the group and its parent are looked up there and
// handed to the right tree as records.
void QUserDeviceGroupDlg::slotCheckClicked(QModelIndex selectIndex, bool bCheck)
{
    const TySpDeviceGroupInfo group = m_pAllTree ? m_pAllTree->getSelectIndexInfo(selectIndex) : TySpDeviceGroupInfo();
    if (!group)
        return;
    const TySpDeviceGroupInfo parent
        = group->strParentGuid.isEmpty() ? TySpDeviceGroupInfo() : m_pAllTree->findItem(group->strParentGuid);
    if (bCheck)
        AddSelectTreeItems(parent, group);
    else
        DeleteSelectTblItems(group);
}

// The group has to be in the right tree before its children are attached to it.
void QUserDeviceGroupDlg::AddSelectTreeItems(QSharedPointer<_DEVICE_GROUP_INFO> parent,
                                             QSharedPointer<_DEVICE_GROUP_INFO> group)
{
    if (!group || !m_pSelectedTree)
        return;
    m_pSelectedTree->insertItem(parent, group);
    AddSelectChildTreeItems(group);
}

// Needs both trees, which the caller's test of m_pSelectedTree covers. It keeps no note of the
// groups already visited, so the child lists must form a tree without loops.
void QUserDeviceGroupDlg::AddSelectChildTreeItems(QSharedPointer<_DEVICE_GROUP_INFO> group)
{
    // Checked descendants that stood alone (their parent was not chosen) now hang under it.
    for (const TySpDeviceGroupInfo &child : group->lstChildGroups) {
        if (!child)
            continue;
        // Taken out before it is put back, so it does not show twice. If B was ticked first and
        // its parent A later, B leaves its lone place here and returns below A.
        if (const TySpDeviceGroupInfo shown = m_pSelectedTree->findItem(child->strGuid))
            m_pSelectedTree->removeItem(shown);
        // An unticked child ends the descent: ticked groups further down are not moved by this
        // call.
        if (!m_pAllTree->isCheckitem(child))
            continue;
        m_pSelectedTree->insertItem(m_pAllTree->findItem(child->strParentGuid), child);
        AddSelectChildTreeItems(child);
    }
}

// True only when the right tree reports that it removed the group.
bool QUserDeviceGroupDlg::DeleteSelectTblItems(QSharedPointer<_DEVICE_GROUP_INFO> group)
{
    return group && m_pSelectedTree && m_pSelectedTree->removeItem(group);
}

// Device groups are saved for users only, so the modes 0 and 1 of a user group answer -4. Both
// refusals come before the map is cleared.
int QUserDeviceGroupDlg::SaveToDlgItems()
{
    if (m_nEditMode != 2 && m_nEditMode != 3)
        return -4;
    if (!m_user)
        return -1;
    m_user->device_group_map.clear();
    // Runs over the caller's list and asks the tree by GUID, so the map receives the list's own
    // records, and a group that is no longer in the list is dropped even if the tree shows it.
    for (const TySpDeviceGroupInfo &group : m_pDeviceGroups ? *m_pDeviceGroups : QList<TySpDeviceGroupInfo>())
        if (group && m_pSelectedTree && m_pSelectedTree->findItem(group->strGuid))
            m_user->device_group_map.insert(group->strGuid, group);
    return 0;
}

// --- favourites ----------------------------------------------------------------------------------

QUserFavoriteDlg::QUserFavoriteDlg(QWidget *parent, Qt::WindowFlags)
    : QUserPickPage(parent, tr("Selected favorite list"), tr("Please select the Favorite you want to add to the User"),
                    false)
{ }

// A missing list or user is no error here: the page loads with what there is and answers 0, and
// the absent user is reported by the save.
int QUserFavoriteDlg::LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *,
                                     QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                     QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                                     QList<QSharedPointer<tagUserGroupStruct>> *,
                                     QList<QSharedPointer<_PX_USER_INFO>> *, QSharedPointer<tagUserGroupStruct>,
                                     QSharedPointer<_PX_USER_INFO> user)
{
    m_nEditMode = mode;
    m_pFavorites = favorites;
    m_user = user;
    if (!m_pAllTable)
        return 0;
    for (const TySpFavoriteInfo &favorite : favorites ? *favorites : QList<TySpFavoriteInfo>())
        m_pAllTable->insertItem(-1, favorite);
    if (mode != 3 || !user)
        return 0;
    // The key is what the favourite is stored under when saving, so one without a key is not shown
    // as chosen.
    for (const TySpFavoriteInfo &favorite : byIndex(user->favorite_map, favoriteIndex)) {
        if (!favorite || favorite->favorite_key.isEmpty())
            continue;
        m_pSelectedTable->insertItem(-1, favorite);
        m_pAllTable->updateItem(favorite, true);
    }
    return 0;
}

bool QUserFavoriteDlg::AddSelectTblItems(QSharedPointer<tagFavoriteStruct> favorite)
{
    if (!favorite || !m_pSelectedTable)
        return false;
    m_pSelectedTable->insertItem(-1, favorite);
    return true;
}

bool QUserFavoriteDlg::DeleteSelectTblItems(QSharedPointer<tagFavoriteStruct> favorite)
{
    if (!favorite || !m_pSelectedTable)
        return false;
    m_pSelectedTable->removeItem(favorite);
    return true;
}

// As on the device page, the row is one of the left list, so the favourite is fetched there and
// passed on as a record.
void QUserFavoriteDlg::slotCheckClicked(int selectRow, bool bCheck)
{
    const TySpFavoriteInfo favorite
        = m_pAllTable ? m_pAllTable->getFavoriteFromSelectIndex(selectRow) : TySpFavoriteInfo();
    if (!favorite)
        return;
    if (bCheck)
        AddSelectTblItems(favorite);
    else
        DeleteSelectTblItems(favorite);
}

// The mode is not looked at. Without a user it answers -1, and the map is cleared only after that
// test.
int QUserFavoriteDlg::SaveToDlgItems()
{
    if (!m_user)
        return -1;
    m_user->favorite_map.clear();
    // Only favourites in the caller's list can be saved; one that came from the user's map alone
    // may show on the right but is not written back.
    for (const TySpFavoriteInfo &favorite : m_pFavorites ? *m_pFavorites : QList<TySpFavoriteInfo>())
        if (favorite && m_pSelectedTable && m_pSelectedTable->isExistFavoriteItem(favorite))
            m_user->favorite_map.insert(favorite->favorite_key, favorite);
    return 0;
}
