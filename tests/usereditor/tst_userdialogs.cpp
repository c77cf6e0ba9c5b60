// The add and modify dialogs offscreen with the real skin: frame and tabs, a refusing page's
// message over its own tab, the built-in administrator's hidden tabs that still save, a level or
// group choice reaching the "Authority" tab, and a skin without the dialog's infos.
#include "BoxAnswerer.h"
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "SetupKit/Framework/MenuWidget.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "UserEditor/AddUserDlgs.h"
#include "UserEditor/AuthTblView.h"
#include "UserEditor/UserAuthorityDlg.h"
#include "UserEditor/UserNameDlgs.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/Titlebar.h"

#include <QTest>

namespace {
// Builds the add and modify dialogs offscreen, feeds them hand-made records and drives them
// through their own widgets, without calling show on them. A test constructs a dialog, passes the
// lists and the edited record to LoadConfigData, sets fields or emits signals on the pages from
// GetSubPage, then clicks OK. The records are shared pointers, so what a page writes is read
// straight from the test's own record, and IsSaveClicked tells whether OK was accepted. The skin
// is loaded once and reaches the dialogs through the VxSetupContainer singleton, which has to hold
// it before a dialog is constructed if that dialog is to have tabs.
TySpUserGroupInfo groupWith(const QString &name, int level, quint64 authority)
{
    TySpUserGroupInfo group(new tagUserGroupStruct);
    group->user_group_name = name;
    group->guid = QStringLiteral("{%1}").arg(name);
    group->permission_level = level;
    group->authority = authority;
    return group;
}

// Names come from column 1 in row order, so an expected list must follow the order of the table
// and not that of the authority bits.
QStringList checkedRights(QAuthTblView *table)
{
    QStringList names;
    for (int row = 0; row < table->getRowCount(); ++row)
        if (table->isCheckitem(row))
            names << table->model()->index(row, 1).data().toString();
    return names;
}

// Goes by isHidden because the dialogs are never shown: isVisible is false for a child of a window
// that is not on screen, while isHidden reflects show and hide calls made on the button itself.
QStringList visibleTabs(QMenuWidget *menu)
{
    QStringList captions;
    for (int i = 0; i < menu->GetCount(); ++i)
        if (!menu->GetButton(i)->isHidden())
            captions << menu->GetButton(i)->text();
    return captions;
}
} // namespace

// Qt Test runs initTestCase first and then the other slots in the order declared. Each test makes
// its own dialog and records, so the skin and container pointers are the state they share.
class TestUserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void groupDialogLevelReachesAuthority();
    void refusalShowsItsMessageOverItsTab();
    void administratorShowsOnlyNameYetEveryPageSaves();
    void anotherGroupChecksEveryRightOfIt();
    void withoutTheSkinsInfosThereAreNoTabs();

private:
    TestContainer m_container;
};

void TestUserDialogs::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    VxSetupContainer::instance()->m_pSkinEntry = m_container.m_pSkinEntry;
    VxSetupContainer::instance()->m_pContainer = &m_container;
}

void TestUserDialogs::groupDialogLevelReachesAuthority()
{
    QAddUserGroupDlg dialog(nullptr, {}, nullptr);
    QCOMPARE(dialog.size(), QSize(644, 610));
    QCOMPARE(dialog.titleBar()->titleName(), QStringLiteral("Add User Group"));
    QCOMPARE(visibleTabs(dialog.GetMenuWidget()), (QStringList {"Name", "Device", "Authority"}));
    const TySpUserGroupInfo group = groupWith(QString(), 0, 8191);
    QList<TySpUserGroupInfo> groups {groupWith("Ops", 1, 1055)};
    QList<TySpDeviceInfo> devices;
    QList<TySpDeviceGroupInfo> deviceGroups;
    QList<QSharedPointer<tagFavoriteStruct>> favorites;
    QCOMPARE(dialog.LoadConfigData(0, &devices, &deviceGroups, &favorites, &groups, group), 0L);
    auto *name = qobject_cast<QUserGroupNameDlg *>(dialog.GetSubPage(0));
    auto *authority = qobject_cast<QUserAuthorityDlg *>(dialog.GetSubPage(2));
    QVERIFY(name && authority);
    QVERIFY(name->isVisible() || !name->isHidden());
    QVERIFY(authority->isHidden());

    // The same level again changes nothing; "User" resets the group to its default.
    emit name->levelBox()->activated(0);
    QCOMPARE(group->authority, 8191ULL);
    name->levelBox()->setCurrentIndex(1);
    emit name->levelBox()->activated(1);
    // The choice reaches the shared record at once, before OK: the authority drops from 8191 to
    // 1055 while the dialog is still open.
    QCOMPARE(group->authority, 1055ULL);
    // 1055 is 1024 + 16 + 8 + 4 + 2 + 1, six bits, yet four rows are checked, so a set bit does
    // not always have a checked row of its own.
    QCOMPARE(checkedRights(authority->table()), (QStringList {"Live", "PTZ", "Audio", "Snap Shot"}));

    // A name another group has is refused with the name page's message.
    name->nameField()->setText(QStringLiteral("Ops"));
    {
        // Must exist before the click, because the message box opens and is answered inside
        // click(); the block ends it before the accepted OK that follows.
        BoxAnswerer answer;
        dialog.okButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("The user group name is already in use.")});
    }
    QVERIFY(!dialog.IsSaveClicked());
    name->nameField()->setText(QStringLiteral("Watch"));
    dialog.okButton()->click();
    QVERIFY(dialog.IsSaveClicked());
    QCOMPARE(group->user_group_name, QStringLiteral("Watch"));
    QCOMPARE(group->permission_level, 1);
    QCOMPARE(group->authority, 1055ULL);
}

void TestUserDialogs::refusalShowsItsMessageOverItsTab()
{
    QAddUserDlg dialog(nullptr, {}, nullptr);
    QCOMPARE(dialog.size(), QSize(644, 610));
    QCOMPARE(visibleTabs(dialog.GetMenuWidget()),
             (QStringList {"Name", "Device", "Device Group", "Favorite", "Authority"}));
    // Live and PTZ only: without Live no display right is left.
    const TySpUserGroupInfo ops = groupWith("Ops", 1, 3);
    QList<TySpUserGroupInfo> groups {ops};
    QList<TySpUserInfo> users;
    TySpUserInfo user(new _PX_USER_INFO);
    user->authority = ops->authority;
    user->group_guid = ops->guid;
    user->guid = QStringLiteral("{u}");
    QList<TySpDeviceInfo> devices;
    QList<TySpDeviceGroupInfo> deviceGroups;
    QList<QSharedPointer<tagFavoriteStruct>> favorites;
    QCOMPARE(dialog.LoadConfigData(2, &devices, &deviceGroups, &favorites, &groups, &users, ops, user), 0L);
    auto *name = qobject_cast<QUserNameDlg *>(dialog.GetSubPage(0));
    QVERIFY(name);
    name->nameField()->setText(QStringLiteral("Op One"));
    name->loginField()->setText(QStringLiteral("op1"));
    name->passwordField()->setText(QStringLiteral("pw1"));
    name->confirmField()->setText(QStringLiteral("pw2"));
    // On another tab when OK is pressed: the refusal brings "Name" back.
    dialog.GetMenuWidget()->slotClickedMenuButton(5);
    // The last of the five tabs is page 4 for GetSubPage and GetCurSel, so the 5 passed above is
    // not such an index. This check shows that the click did leave "Name"; without it the return
    // to tab 0 would prove nothing.
    QVERIFY(name->isHidden());
    {
        BoxAnswerer answer;
        dialog.okButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral(" The password confirmation does not match.")});
    }
    QCOMPARE(dialog.GetMenuWidget()->GetCurSel(), 0);
    QVERIFY(!name->isHidden());
    QVERIFY(!dialog.IsSaveClicked());

    // No display right left: the earlier pages wrote their part, "Authority" refuses over its tab.
    name->confirmField()->setText(QStringLiteral("pw1"));
    auto *authority = qobject_cast<QUserAuthorityDlg *>(dialog.GetSubPage(4));
    authority->updateAuthority(0);
    {
        BoxAnswerer answer;
        dialog.okButton()->click();
        QCOMPARE(answer.texts,
                 QStringList {QStringLiteral("you have to choice one of \"live\" or \"playback\" or \"status\".")});
    }
    QCOMPARE(dialog.GetMenuWidget()->GetCurSel(), 4);
    // A refusal does not undo the earlier pages: the new login ID is already in the record
    // although the dialog was not accepted, so a caller has to go by IsSaveClicked and not by the
    // record.
    QCOMPARE(user->id, QStringLiteral("op1"));
    QVERIFY(!dialog.IsSaveClicked());
    dialog.cancelButton()->click();
    QVERIFY(!dialog.IsSaveClicked());
}

void TestUserDialogs::administratorShowsOnlyNameYetEveryPageSaves()
{
    QAddUserDlg dialog(nullptr, {}, nullptr);
    const TySpUserGroupInfo admins = groupWith("Administrator", 0, 8191);
    QList<TySpUserGroupInfo> groups {admins};
    TySpUserInfo admin(new _PX_USER_INFO);
    admin->user_index = 1;
    admin->id = QStringLiteral("admin");
    admin->user_name = QStringLiteral("admin");
    admin->password = QStringLiteral("kept");
    admin->previous_password = admin->password;
    admin->authority = 8191;
    admin->permission_level = 0;
    admin->group_guid = admins->guid;
    admin->guid = QStringLiteral("{admin}");
    QList<TySpUserInfo> users {admin};
    QList<TySpDeviceInfo> devices;
    QList<TySpDeviceGroupInfo> deviceGroups;
    QList<QSharedPointer<tagFavoriteStruct>> favorites;
    // The users list contains the edited administrator himself, and OK still succeeds below, so
    // his own login ID does not count as taken.
    QCOMPARE(dialog.LoadConfigData(3, &devices, &deviceGroups, &favorites, &groups, &users, admins, admin), 0L);
    QCOMPARE(dialog.titleBar()->titleName(), QStringLiteral("Modify User"));
    QCOMPARE(visibleTabs(dialog.GetMenuWidget()), QStringList {QStringLiteral("Name")});
    admin->allow_device = QStringLiteral("stale");
    dialog.okButton()->click();
    QVERIFY(dialog.IsSaveClicked());
    QCOMPARE(admin->authority, 8191ULL);
    // The password fields were not touched, so the stored text has to survive the save as it is.
    QCOMPARE(admin->password, QStringLiteral("kept"));
}

void TestUserDialogs::anotherGroupChecksEveryRightOfIt()
{
    QAddUserDlg dialog(nullptr, {}, nullptr);
    const TySpUserGroupInfo ops = groupWith("Ops", 1, 1055);
    const TySpUserGroupInfo watch = groupWith("Watch", 1, 1 | 32 | 128);
    QList<TySpUserGroupInfo> groups {ops, watch};
    QList<TySpUserInfo> users;
    TySpUserInfo user(new _PX_USER_INFO);
    user->authority = 1; // only Live checked so far
    user->group_guid = ops->guid;
    user->guid = QStringLiteral("{u}");
    QCOMPARE(dialog.LoadConfigData(2, nullptr, nullptr, nullptr, &groups, &users, ops, user), 0L);
    auto *authority = qobject_cast<QUserAuthorityDlg *>(dialog.GetSubPage(4));
    QCOMPARE(checkedRights(authority->table()), QStringList {QStringLiteral("Live")});
    // A guid that matches no group is ignored and the current group stays.
    dialog.slotChangeGroup(QStringLiteral("{nobody}"));
    QCOMPARE(dialog.group(), ops);
    dialog.slotChangeGroup(watch->guid);
    QCOMPARE(dialog.group(), watch);
    // 1 + 32 + 128 is 161, and its three rights are all checked although the user held only Live;
    // keeping just the rights he already had would leave Live alone.
    QCOMPARE(checkedRights(authority->table()), (QStringList {"Live", "Playback", "Status"}));
}

void TestUserDialogs::withoutTheSkinsInfosThereAreNoTabs()
{
    VxSetupContainer *record = VxSetupContainer::instance();
    // The dialogs look the skin up while they are constructed, so clearing the pointer around the
    // two constructors is enough.
    record->m_pSkinEntry = nullptr;
    QAddUserDlg users(nullptr, {}, nullptr);
    QAddUserGroupDlg groups(nullptr, {}, nullptr);
    // Restored before the checks, because a failing QCOMPARE returns from the function at once and
    // would leave the singleton without a skin.
    record->m_pSkinEntry = m_container.m_pSkinEntry;
    QCOMPARE(users.LoadConfigData(2, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}), -2L);
    QCOMPARE(groups.LoadConfigData(0, nullptr, nullptr, nullptr, nullptr, {}), -2L);
    QVERIFY(!users.okButton());
}

QTEST_MAIN(TestUserDialogs)
#include "tst_userdialogs.moc"
