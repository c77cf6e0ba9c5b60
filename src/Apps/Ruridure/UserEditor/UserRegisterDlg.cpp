/*
 * Builds the page that edits user groups (tree, left) and their users (table, right) and stores
 * the result in the configuration. LoadToDlgItems fills both widgets; from then on they hold the
 * working state, and the buttons change them through modal dialogs. Each group has a tree item and
 * a table model under the same guid, so the chosen group's guid selects the users to show.
 * SaveToDlgItems compares the widgets with the stored lists and writes the differences, users
 * first. Group numbers tie users to groups at load; later lookups go by guid, since
 * getGroupAllList renumbers the groups on each call.
 */
#include "UserRegisterDlg.h"

#include "AddUserDlgs.h"
#include "UserGroupTreeView.h"
#include "UserTblView.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "Policy/UserSaveOrder.h"
#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalMapper>
#include <QUuid>

// Compared with the group's whole name, letter case included. LoadToDlgItems gives the group so
// named every device and favorite, and slotCurrentGroupChanged switches off the buttons that
// modify and delete it; DeleteUserGroup goes by level 999 instead.
const QString QUserRegisterDlg::kAdministratorGroupName = QStringLiteral("Administrator");

namespace {

struct ButtonRow
{
    int id;
    const char *caption; // null: image only
    unsigned int image;
};

// The order here is the order in the bar: CreateLayout counts on DeleteGroupButton ending the
// group buttons and on DeleteUser being last. The captions name the class as their translation
// context, so that tr in CreateButtonItems finds them.
const ButtonRow kButtons[] = {
    {QUserRegisterDlg::AddGroup, nullptr, 72},
    {QUserRegisterDlg::ModifyGroup, nullptr, 71},
    {QUserRegisterDlg::DeleteGroupButton, nullptr, 74},
    {QUserRegisterDlg::AddUserButton, QT_TRANSLATE_NOOP("QUserRegisterDlg", "Add User"), 72},
    {QUserRegisterDlg::ModifyUser, QT_TRANSLATE_NOOP("QUserRegisterDlg", "User Modify"), 71},
    {QUserRegisterDlg::DeleteUser, QT_TRANSLATE_NOOP("QUserRegisterDlg", "Delete"), 74},
};

TySpUserGroupInfo FindGroup(const QList<TySpUserGroupInfo> &groups, const QString &guid)
{
    for (const TySpUserGroupInfo &group : groups) {
        if (group && group->guid == guid)
            return group;
    }
    return TySpUserGroupInfo();
}

} // namespace

// ---- Building -------------------------------------------------------------------------------------

QUserRegisterDlg::QUserRegisterDlg(QWidget *parent, Qt::WindowFlags flags)
    : QMenuDialog(parent, flags)
{
    initialize();
}

QUserRegisterDlg::~QUserRegisterDlg() = default;

bool QUserRegisterDlg::initialize()
{
    // A dialog is a window of its own unless told otherwise: the page lives inside its tab.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_DeleteOnClose, true);
    if (!InitDlgItems())
        return false;
    CreateLayout();
    return true;
}

bool QUserRegisterDlg::InitDlgItems()
{
    // A click goes from the button to the mapper, which turns it into the button's id, then
    // through the clicked signal to slotClickedMenuButton and onMenuButton. Emitting clicked with
    // an id therefore runs the same action as pressing that button.
    m_pMapper = new QSignalMapper(this);
    connect(m_pMapper, &QSignalMapper::mappedInt, this, &QUserRegisterDlg::clicked);
    connect(this, &QUserRegisterDlg::clicked, this, &QUserRegisterDlg::slotClickedMenuButton);
    if (!m_pSkinEntry) {
        qCWarning(lcSetup) << "the users page has no skin: built without controls";
        return false;
    }
    // Tree and table come last, so once they exist the search box and all buttons do too.
    // slotCurrentGroupChanged leans on this: it tests tree and table, then uses the buttons
    // untested.
    return CreateEditItems() && CreateButtonItems() && CreateTableItems();
}

bool QUserRegisterDlg::CreateEditItems()
{
    m_pSearch = CreateOrviaSearch(1, tr("Search"), this);
    if (!m_pSearch)
        return false;
    m_pSearch->setFixedSize(340, 34);
    connect(m_pSearch, &QOrviaSearch::sigBtnClicked, this, &QUserRegisterDlg::slotSearchEditButton);
    return true;
}

bool QUserRegisterDlg::CreateButtonItems()
{
    QFont *font = m_pSkinEntry->get_font(19);
    for (const ButtonRow &row : kButtons) {
        QOrviaButton *button = nullptr;
        if (!row.caption) {
            if (!m_pSkinEntry->get_text_button_info(2)) {
                qCWarning(lcSetup) << "skin text-button style 2 missing: the users page has no buttons";
                return false;
            }
            button = CreateOrviaButton(4, QSize(34, 34), QString(), row.image, eImgType_ButtonImage, this);
        } else {
            const QString caption = tr(row.caption);
            const int textWidth = font ? QFontMetrics(*font).horizontalAdvance(caption) : 0;
            // Text up to 104 pixels wide gets the common width of 118, longer text its own width
            // plus 20: 90 gives 118, 130 gives 150. Without a font the text counts as 0, hence
            // 118.
            const int width = textWidth <= 104 ? 118 : textWidth + 20;
            button = CreateOrviaButton(4, QSize(width, 34), caption, row.image, eImgType_ButtonImage, this);
            if (button && font)
                button->setFont(*font);
            if (button)
                button->WidenToText();
        }
        if (!button)
            return false;
        connect(button, &QPushButton::clicked, m_pMapper, qOverload<>(&QSignalMapper::map));
        m_pMapper->setMapping(button, row.id);
        m_menuItems << new MenuItem {button, row.id};
        switch (row.id) {
        case ModifyGroup:
            m_pModifyGroupButton = button;
            break;
        case DeleteGroupButton:
            m_pDeleteGroupButton = button;
            break;
        case ModifyUser:
            m_pModifyUserButton = button;
            break;
        case DeleteUser:
            m_pDeleteUserButton = button;
            break;
        default:
            break;
        }
    }
    return true;
}

bool QUserRegisterDlg::CreateTableItems()
{
    VxContainer *container = VxSetupContainer::instance()->m_pContainer;
    m_pGroupTree = new QUserGroupTreeView(this, container);
    m_pGroupTree->setFixedWidth(304);
    connect(m_pGroupTree, &QUserGroupTreeView::signalCurrentChanged, this, &QUserRegisterDlg::slotCurrentGroupChanged);
    m_pUserTable = new QUserTblView(this, container);
    // The direct connection runs the slot inside the table's emit, so the buttons match the new
    // user before that call returns.
    connect(m_pUserTable, &QUserTblView::signalCurrentChanged, this, &QUserRegisterDlg::slotCurrentUserChanged,
            Qt::DirectConnection);
    return true;
}

void QUserRegisterDlg::CreateLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->setSpacing(0);
    for (MenuItem *item : qAsConst(m_menuItems)) {
        row->addWidget(item->button);
        if (item->id != DeleteUser)
            row->addSpacing(8);
        // Three 34 pixel buttons, three gaps of 8 and these 186 make 312, the same as the tree's
        // 304 plus the gap of 8 beside it: the search box starts level with the table's left edge.
        // The expanding spacer after it pushes the user buttons to the right end.
        if (item->id == DeleteGroupButton) {
            row->addSpacing(186);
            row->addWidget(m_pSearch);
            row->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
        }
    }
    layout->addWidget(bar);
    layout->addSpacing(8);

    auto *views = new QHBoxLayout;
    views->setContentsMargins(0, 0, 0, 0);
    views->setSpacing(0);
    views->addWidget(m_pGroupTree);
    views->addSpacing(8);
    views->addWidget(m_pUserTable);
    layout->addLayout(views);

    // Connected here and not in CreateEditItems, because the table does not exist yet when the
    // search box is made.
    connect(m_pSearch, &QOrviaSearch::sigTextChanged, m_pUserTable, &QUserTblView::slotKeyboardSearch);
}

QWidget *QUserRegisterDlg::button(int id) const
{
    for (MenuItem *item : m_menuItems) {
        if (item->id == id)
            return item->button;
    }
    return nullptr;
}

void QUserRegisterDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}

// ---- Loading and refreshing -----------------------------------------------------------------------

int QUserRegisterDlg::LoadToDlgItems(QGlobalConfig *config)
{
    if (!config)
        return -1;
    // A page built without controls answers 0 with nothing loaded; m_pConfig stays null, which
    // keeps UpdateData from acting.
    if (!m_pGroupTree || !m_pUserTable)
        return 0;
    m_pConfig = config;
    m_devices = config->GetAllDevice(true);
    m_deviceGroups = config->GetAllDeviceGroup(true);
    m_favorites = config->GetAllFavorite(true);
    m_userGroups = config->GetAllUserGroup(true);
    m_users = config->GetAllUser(true);

    QSet<int> groupIndexes;
    for (const TySpUserGroupInfo &group : qAsConst(m_userGroups)) {
        groupIndexes << group->user_group_index;
        AddUserGroup(config->GetUserGroup(group->parent_user_group_index), group);
        // AddUser passes no group on to the table, so this group's model has to be the current one
        // before its users go in.
        m_pUserTable->ChangeModel(group->guid);
        for (const TySpUserInfo &user : qAsConst(m_users)) {
            // Users are matched to groups by number here, while both still carry the stored ones:
            // a user with number 3 goes to the group numbered 3. Once getGroupAllList has run, the
            // groups' numbers may differ.
            if (user->user_group_index == group->user_group_index)
                AddUser(group, user);
        }
        // This group gets every device and favorite added, whatever was stored for it. Keeping the
        // record in m_adminGroup lets UpdateData refill its devices later.
        if (group->user_group_name == kAdministratorGroupName) {
            m_adminGroup = group;
            for (const TySpDeviceInfo &device : qAsConst(m_devices))
                group->device_map.insert(device->GetGuid(), device);
            for (const QSharedPointer<tagFavoriteStruct> &favorite : qAsConst(m_favorites))
                group->favorite_map.insert(favorite->favorite_key, favorite);
        }
    }
    // Such users cannot be shown without a group, nor be edited; a save keeps them as stored.
    m_unplacedUsers.clear();
    for (const TySpUserInfo &user : qAsConst(m_users)) {
        if (!groupIndexes.contains(user->user_group_index)) {
            qCWarning(lcSetup) << "user" << user->user_index << "names user group" << user->user_group_index
                               << "which does not exist: not shown, kept as stored";
            // Remembered by guid, because group numbers can change while the page is in use.
            m_unplacedUsers << user->guid;
        }
    }
    if (m_adminGroup)
        m_pGroupTree->setCurrentItem(m_adminGroup);
    return 0;
}

void QUserRegisterDlg::UpdateData(bool bShow)
{
    // Groups and users are not read again, so edits not yet saved survive the page being shown
    // once more. The device map is cleared before it is refilled, or devices that have since been
    // removed would stay in it.
    if (!bShow || !m_pConfig)
        return;
    m_devices = m_pConfig->GetAllDevice(true);
    m_deviceGroups = m_pConfig->GetAllDeviceGroup(true);
    if (m_adminGroup) {
        m_adminGroup->device_map.clear();
        for (const TySpDeviceInfo &device : qAsConst(m_devices))
            m_adminGroup->device_map.insert(device->GetGuid(), device);
    }
}

// ---- Selection ------------------------------------------------------------------------------------

void QUserRegisterDlg::slotCurrentGroupChanged(QString strGroupId)
{
    if (!m_pGroupTree || !m_pUserTable)
        return;
    // Found by its id: on a mouse click the tree's selection still names the group left.
    if (const TySpUserGroupInfo group = m_pGroupTree->groupOf(strGroupId)) {
        const bool editable = group->user_group_name != kAdministratorGroupName;
        m_pModifyGroupButton->setEnabled(editable);
        m_pDeleteGroupButton->setEnabled(editable);
    }
    m_pUserTable->ChangeModel(strGroupId);
    // The row is chosen after the switch, so it is the first user of the new group and not of the
    // one left.
    m_pUserTable->selectRow(0);
}

void QUserRegisterDlg::slotCurrentUserChanged(QString strUserGuid)
{
    if (!m_pUserTable)
        return;
    const TySpUserInfo user = m_pUserTable->getSelectUserInfo(strUserGuid);
    if (!user)
        return;
    const QString login = m_pConfig ? m_pConfig->Get_LoginUser() : QString();
    // User number 1 cannot be deleted by anyone, and the logged-in user cannot delete himself; for
    // the others both buttons are on. An unknown guid has returned above, leaving the buttons as
    // they were.
    if (user->user_index == 1) {
        m_pDeleteUserButton->setEnabled(false);
    } else if (user->id == login) {
        m_pModifyUserButton->setEnabled(true);
        m_pDeleteUserButton->setEnabled(false);
    } else {
        m_pModifyUserButton->setEnabled(true);
        m_pDeleteUserButton->setEnabled(true);
    }
}

// The table follows the typed text already; the button adds nothing.
void QUserRegisterDlg::slotSearchEditButton() { }

// ---- Buttons --------------------------------------------------------------------------------------

void QUserRegisterDlg::slotClickedMenuButton(int id)
{
    for (MenuItem *item : qAsConst(m_menuItems)) {
        if (item->id == id)
            onMenuButton(id);
    }
}

// True means that the tree or the table was changed; cancelling, a missing selection or an unknown
// id gives false.
bool QUserRegisterDlg::onMenuButton(int id)
{
    switch (id) {
    case AddGroup:
        return AddUserGroup();
    case ModifyGroup:
        return ModifyUserGroupDlg();
    case DeleteGroupButton:
        return DeleteUserGroup();
    case AddUserButton:
        return AddUserDlg();
    case ModifyUser:
        return ModifyUserDlg();
    case DeleteUser:
        if (!m_pUserTable || !m_pUserTable->currentIndex().isValid())
            return false;
        // Takes the user out of the table; SaveUserData deletes him from the configuration when it
        // finds him stored but no longer shown.
        m_pUserTable->removeItem(m_pUserTable->currentIndex());
        return true;
    default:
        return false;
    }
}

// The dialogs and messages of this page all run through here, so the container's window is
// disabled while exec runs and enabled again however the dialog ends.
int QUserRegisterDlg::runModal(QDialog &dialog)
{
    VxSetupContainer::instance()->EnableWindow(false);
    const int result = dialog.exec();
    VxSetupContainer::instance()->EnableWindow(true);
    return result;
}

int QUserRegisterDlg::showMessage(int icon, int role, const QString &text)
{
    QColorMessageBox box(QColorMessageBox::Icon(icon), QString(), text, QColorMessageBox::ButtonRole(role), this,
                         m_pSkinEntry, true);
    return runModal(box);
}

bool QUserRegisterDlg::AddUserGroup()
{
    if (!m_pGroupTree)
        return false;
    TySpUserGroupInfo group(new tagUserGroupStruct);
    // The guid is the group's identity from the start; its number stays 0 until getGroupAllList
    // numbers the whole tree.
    group->guid = QUuid::createUuid().toString();
    // 8191 is 0x1FFF, the low thirteen bits set. narrowToGroup ANDs the group's authority into
    // that of its users, so a user can keep no bit outside it.
    group->authority = 8191;
    group->parent_user_group_index = 0;
    group->permission_level = 0;
    group->user_group_index = 0;
    // A new name is checked against the groups as they stand now, those added since the load too.
    QList<TySpUserGroupInfo> groups = m_pGroupTree->getGroupAllList(false);
    // The dialog is handed the address of groups, which is declared before it and so outlives it.
    QAddUserGroupDlg dialog(this, Qt::WindowFlags(), m_pConfig);
    dialog.LoadConfigData(0, &m_devices, &m_deviceGroups, &m_favorites, &groups, group);
    runModal(dialog);
    if (!dialog.IsSaveClicked())
        return false;
    AddUserGroup(TySpUserGroupInfo(), group); // new groups are always root groups
    m_pGroupTree->setCurrentItem(group);
    return true;
}

bool QUserRegisterDlg::ModifyUserGroupDlg()
{
    const TySpUserGroupInfo current = m_pGroupTree ? m_pGroupTree->currentGroup() : TySpUserGroupInfo();
    if (!current)
        return false;
    // The dialog edits a copy, so cancelling leaves the tree's record as it was.
    TySpUserGroupInfo copy(new tagUserGroupStruct(*current));
    // The child list is emptied in the copy alone; getGroupAllList rebuilds child lists from the
    // tree's items.
    copy->child_groups.clear();
    QList<TySpUserGroupInfo> groups = m_pGroupTree->getGroupAllList(false);
    QAddUserGroupDlg dialog(this, Qt::WindowFlags(), m_pConfig);
    dialog.LoadConfigData(1, &m_devices, &m_deviceGroups, &m_favorites, &groups, copy);
    runModal(dialog);
    if (!dialog.IsSaveClicked())
        return false;
    const TySpUserGroupInfo byGuid; // the item is found by the copy's guid
    m_pGroupTree->updateItem(byGuid, copy);
    return true;
}

bool QUserRegisterDlg::DeleteUserGroup()
{
    if (showMessage(QColorMessageBox::Question, QColorMessageBox::OkCancel,
                    tr("Are you sure that you want to delete the selected user group(s)?"))
        != 1)
        return false;
    const TySpUserGroupInfo current = m_pGroupTree ? m_pGroupTree->currentGroup() : TySpUserGroupInfo();
    if (!current)
        return false;
    const QString loginGroup = GetLoginUserGroupGuid();
    // The search covers the group and everything below it: with the logged-in user in B, a child
    // of A, neither A nor B can be deleted. An empty guid means that his group was not found, and
    // this check is passed over.
    if (!loginGroup.isEmpty() && IsExistUserGroup(current, loginGroup)) {
        showMessage(QColorMessageBox::Warning, QColorMessageBox::DoneOnly,
                    tr("The selected user group can not be deleted. (Including the current login user information)"));
        return false;
    }
    if (current->permission_level == 999) {
        showMessage(QColorMessageBox::Warning, QColorMessageBox::DoneOnly,
                    tr("You can not delete a selected group(Administrator)."));
        return false;
    }
    if (!m_pUserTable || !m_pUserTable->RemoveModel(current->guid))
        return false;
    m_pGroupTree->removeItem();
    return true;
}

bool QUserRegisterDlg::AddUserDlg()
{
    // The group buttons' group: a Ctrl+click on the selected group clears the selection and keeps
    // its row current.
    const TySpUserGroupInfo current = m_pGroupTree ? m_pGroupTree->currentGroup() : TySpUserGroupInfo();
    if (!current)
        return false;
    TySpUserInfo user(new _PX_USER_INFO);
    user->permission_level = current->permission_level;
    user->authority = current->authority;
    user->user_group_index = current->user_group_index;
    user->group_guid = current->guid;
    user->guid = QUuid::createUuid().toString();
    QList<TySpUserGroupInfo> groups = m_pGroupTree->getGroupAllList(false);
    QList<TySpUserInfo> users = UsersForLoginCheck();
    QAddUserDlg dialog(this, Qt::WindowFlags(), m_pConfig);
    dialog.LoadConfigData(2, &m_devices, &m_deviceGroups, &m_favorites, &groups, &users, current, user);
    runModal(dialog);
    if (!dialog.IsSaveClicked())
        return false;
    // The group is read from the user, as the dialog can change it. It has to be selected before
    // insertItem, which is given no group.
    setCurrentUserGroup(user->group_guid);
    m_pUserTable->insertItem(-1, user);
    return true;
}

bool QUserRegisterDlg::ModifyUserDlg()
{
    const TySpUserInfo current
        = m_pUserTable ? m_pUserTable->getSelectUserInfo(m_pUserTable->currentIndex()) : TySpUserInfo();
    if (!current) {
        showMessage(QColorMessageBox::Warning, QColorMessageBox::DoneOnly, tr("Choose the user you want to edit."));
        return false;
    }
    QList<TySpUserGroupInfo> groups = m_pGroupTree->getGroupAllList(false);
    // Looked up by guid among the groups now in the tree, since the user's own group number may
    // date from before a renumbering.
    const TySpUserGroupInfo group = FindGroup(groups, current->group_guid);
    if (!group) {
        showMessage(QColorMessageBox::Warning, QColorMessageBox::DoneOnly,
                    tr("This user is not included in the user group."));
        return false;
    }
    TySpUserInfo copy(new _PX_USER_INFO(*current));
    copy->all_devices = false;
    copy->all_favorites = false;
    copy->all_device_groups = false;
    copy->previous_password = current->password;
    QList<TySpUserInfo> users = UsersForLoginCheck();
    QAddUserDlg dialog(this, Qt::WindowFlags(), m_pConfig);
    dialog.LoadConfigData(3, &m_devices, &m_deviceGroups, &m_favorites, &groups, &users, group, copy);
    runModal(dialog);
    if (!dialog.IsSaveClicked())
        return false;
    m_pUserTable->updateItem(copy);
    return true;
}

// ---- Supporting operations ------------------------------------------------------------------------

bool QUserRegisterDlg::AddUserGroup(const TySpUserGroupInfo &parent, const TySpUserGroupInfo &group)
{
    if (!m_pGroupTree || !m_pUserTable || !group)
        return false;
    m_pGroupTree->insertItem(parent, group);
    return m_pUserTable->AddModel(group->guid, false);
}

bool QUserRegisterDlg::AddUser(QSharedPointer<tagUserGroupStruct>, QSharedPointer<_PX_USER_INFO> user)
{
    if (!m_pUserTable || !user)
        return false;
    m_pUserTable->insertItem(-1, user);
    return true;
}

void QUserRegisterDlg::setCurrentUserGroup(QString guid)
{
    if (!m_pGroupTree)
        return;
    for (const TySpUserGroupInfo &group : m_pGroupTree->getGroupAllList(false)) {
        if (group->guid == guid)
            m_pGroupTree->setCurrentItem(group);
    }
}

int QUserRegisterDlg::GetUserAllListFromUi(QList<QSharedPointer<_PX_USER_INFO>> &list)
{
    if (!m_pGroupTree || !m_pUserTable)
        return list.size();
    // Users are appended group by group in the tree's pre-order. A list that already has entries
    // keeps them, and the answer is its full size: 2 entries before and 5 users shown give 7.
    for (const TySpUserGroupInfo &group : m_pGroupTree->getGroupAllList(false)) {
        if (!group->guid.isEmpty())
            m_pUserTable->SelectModelList(group->guid, list);
    }
    return list.size();
}

QString QUserRegisterDlg::GetLoginUserGroupGuid()
{
    const QString login = m_pConfig ? m_pConfig->Get_LoginUser() : QString();
    QList<TySpUserInfo> users;
    // Read from the table and not from the configuration, so a move of the logged-in user to
    // another group counts even before it is saved.
    GetUserAllListFromUi(users);
    for (const TySpUserInfo &user : qAsConst(users)) {
        if (!user->guid.isEmpty() && !user->group_guid.isEmpty() && user->id == login)
            return user->group_guid;
    }
    return QString();
}

bool QUserRegisterDlg::IsExistUserGroup(QSharedPointer<tagUserGroupStruct> group, QString guid)
{
    if (!m_pGroupTree)
        return false;
    return !FindGroup(m_pGroupTree->getGroupList(group), guid).isNull();
}

// ---- Saving ---------------------------------------------------------------------------------------

int QUserRegisterDlg::SaveToDlgItems(QGlobalConfig *config, bool)
{
    if (!config)
        return 0;
    // The answer counts changes, not records: two updated users and one new group give 3.
    const int users = SaveUserData(config);
    return users + SaveUserGroupData(config);
}

void QUserRegisterDlg::narrowToGroup(_PX_USER_INFO &user, const tagUserGroupStruct &group)
{
    // Authority can shrink here but not grow: 6 under a group with 3 becomes 6 & 3 = 2. The level
    // is simply replaced by the group's.
    user.authority &= group.authority;
    user.permission_level = group.permission_level;
    // erase gives back the next entry, so the iterator is moved on by hand just for entries that
    // stay.
    for (auto it = user.device_map.begin(); it != user.device_map.end();) {
        if (QGlobalConfig::MapAdmitsDevice(group.device_map, it.value(), it.key()))
            ++it;
        else
            it = user.device_map.erase(it);
    }
}

int QUserRegisterDlg::SaveUserData(QGlobalConfig *config)
{
    QList<TySpUserInfo> shown;
    GetUserAllListFromUi(shown);
    // With no users shown nothing is compared; otherwise every stored user would look deleted.
    if (shown.isEmpty())
        return 0;
    const QList<TySpUserGroupInfo> groups = m_pGroupTree->getGroupAllList(false);
    // Narrowing comes before the comparison with the stored users, so a group that lost rights can
    // make its users differ and be written again.
    for (const TySpUserInfo &user : qAsConst(shown)) {
        if (const TySpUserGroupInfo group = FindGroup(groups, user->group_guid))
            narrowToGroup(*user, *group);
    }
    int count = 0;
    // Users whose group is missing are not shown and stay as stored.
    QList<TySpUserInfo> stored;
    for (const TySpUserInfo &user : config->GetAllUser(true)) {
        // Left in this list, an unplaced user would be missing from saved and be taken for a
        // deleted one.
        if (!user->guid.isEmpty() && !m_unplacedUsers.contains(user->guid))
            stored << user;
    }
    QList<TySpUserInfo> saved;
    for (const TySpUserInfo &user : qAsConst(shown)) {
        if (!user->guid.isEmpty())
            saved << user;
    }
    QStringList refused;
    // The same guid means the same user, so a changed login ID is an update and not a deletion
    // plus a creation.
    const CUserSaveOrder order(stored, saved, [](const _PX_USER_INFO &before, const _PX_USER_INFO &after) {
        return before.guid == after.guid;
    });
    order.Run(
        [&](const TySpUserInfo &user) {
            config->DeleteUser(user->guid, false);
            ++count;
        },
        [&](const TySpUserInfo &before, TySpUserInfo user) {
            if (config->IsEqualUserInfo(before, user))
                return;
            // A refusal is collected and the run goes on, so one taken login ID does not hold up
            // the other users.
            if (config->UpdateUser(user, false))
                ++count;
            else
                refused << user->id;
        },
        [&](TySpUserInfo user) {
            if (config->CreateUser(user, false))
                ++count;
            else
                refused << user->id;
        });
    // The refused stay in the table as the operator left them, to be corrected and saved again.
    if (!refused.isEmpty()) {
        qCWarning(lcSetup) << refused.size() << "users not saved";
        showMessage(QColorMessageBox::Warning, QColorMessageBox::DoneOnly,
                    tr("These users could not be saved; check that no other user has their user ID:\n%1")
                        .arg(refused.join(QStringLiteral(", "))));
    }
    return count;
}

int QUserRegisterDlg::TakeBack(const QList<TySpUserInfo> &stored, const QStringList &created)
{
    // Users created since are removed, and each stored user replaces what is shown under his guid,
    // in his stored group. With 2 created and 3 stored, one of these in a group not shown, the
    // answer is 4.
    if (!m_pUserTable)
        return 0;
    int taken = 0;
    for (const QString &guid : created) {
        if (m_pUserTable->RemoveUser(guid))
            ++taken;
    }
    for (const TySpUserInfo &user : stored) {
        if (!user)
            continue;
        // Removed by guid first: the edited version may sit in another group and would otherwise
        // stay beside the stored one.
        m_pUserTable->RemoveUser(user->guid);
        if (!m_pUserTable->AppendUser(user->group_guid, user)) {
            qCWarning(lcSetup) << "user" << user->user_index << "not taken back: his stored group is not shown";
            continue;
        }
        ++taken;
    }
    return taken;
}

QList<TySpUserInfo> QUserRegisterDlg::UsersForLoginCheck()
{
    QList<TySpUserInfo> users;
    GetUserAllListFromUi(users);
    // Users whose group is missing are not shown, but their login IDs are still taken.
    for (const TySpUserInfo &user : qAsConst(m_users)) {
        if (user && m_unplacedUsers.contains(user->guid))
            users << user;
    }
    return users;
}

int QUserRegisterDlg::SaveUserGroupData(QGlobalConfig *config)
{
    if (!m_pGroupTree || !m_pUserTable)
        return 0;
    const QList<TySpUserGroupInfo> stored = config->GetAllUserGroup(true);
    QList<TySpUserGroupInfo> tree = m_pGroupTree->getGroupAllList(false);
    int count = 0;
    for (const TySpUserGroupInfo &group : stored) {
        if (!group->guid.isEmpty() && !FindGroup(tree, group->guid)) {
            config->DeleteUserGroup(group->guid, false);
            ++count;
        }
    }
    // Pre-order puts a parent before its children, so a new parent is created before the groups
    // below it.
    for (TySpUserGroupInfo group : qAsConst(tree)) {
        if (group->guid.isEmpty())
            continue;
        QList<TySpUserInfo> members;
        m_pUserTable->SelectModelList(group->guid, members);
        // Members follow their group's new number: when group 2 of 1, 2, 3 is deleted, group 3
        // becomes 2, and its users must carry 2 as well or their number would name another group
        // or none.
        for (const TySpUserInfo &user : qAsConst(members)) {
            user->user_group_index = group->user_group_index;
            user->group_guid = group->guid;
        }
        const TySpUserGroupInfo match = FindGroup(stored, group->guid);
        if (!match) {
            config->CreateUserGroup(group, false);
            ++count;
            continue;
        }
        // Both sides' text lists are rebuilt from their maps by the same functions, so the
        // comparison sees different contents and not a different spelling of the same list. The
        // braces copy pointers, so the writes reach the records themselves.
        for (const TySpUserGroupInfo &side : {match, group}) {
            side->allow_device = QGlobalConfig::DeviceListToString(side->device_map.values(), false);
            side->allow_favorite = QGlobalConfig::FavoriteListToString(side->favorite_map.values());
        }
        if (!config->IsEqualUserGroupInfo(match, group)) {
            config->UpdateUserGroup(group, false);
            ++count;
        }
    }
    return count;
}

// ---- The tab page ---------------------------------------------------------------------------------

QUserDlg::QUserDlg(QWidget *parent, Qt::WindowFlags flags)
    : QTabDialog(parent, flags)
{
    AddSubPage<QUserRegisterDlg>(tr("Group"));
    if (m_pMenuWidget) {
        m_pMenuWidget->HiddenMenu(1);
        m_pMenuWidget->slotClickedMenuButton(1);
    }
}

QUserRegisterDlg *QUserDlg::GetRegisterPage() const
{
    // The constructor adds the register page first, hence index 0. A page that is missing or of
    // another type gives null.
    return qobject_cast<QUserRegisterDlg *>(GetSubPage(0));
}
