// The "Name" tabs offscreen with the real skin: the check messages, letter case, the login ID of a
// modified user, and the password kept when its fields stay empty.
#include "Basis/Common/PasswordVerifier.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "UserEditor/UserNameDlgs.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/DropList.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Exercises the two "Name" pages directly, without the dialogs around them. A test loads a page
// with LoadToDlgItems, writes into its fields and calls SaveToDlgItems, which gives 0 when the
// input is taken and -2 with the reason in m_sText when it is refused. Modes 0 and 1 add and
// modify a group, 2 and 3 a user. Results are read from the shared record handed to the page, and
// an empty expected message in a data row stands for acceptance. The skin and container are put
// into the VxSetupContainer singleton once, before a page is made.
TySpUserGroupInfo groupNamed(const QString &name, const QString &guid)
{
    TySpUserGroupInfo group(new tagUserGroupStruct);
    group->user_group_name = name;
    group->guid = guid;
    return group;
}

// The password is plain text and not a verifier, so a test can tell a password left alone from one
// that was hashed.
TySpUserInfo userWith(const QString &id, const QString &guid)
{
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = id;
    user->user_name = id;
    user->guid = guid;
    user->password = QStringLiteral("stored");
    return user;
}
} // namespace

// Qt Test calls a check once per row of the slot that has its name plus _data, on the same test
// object, so each check builds its own records and page.
class TestUserNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void groupNameChecks_data();
    void groupNameChecks();
    void userChecks_data();
    void userChecks();
    void modifiedUserKeepsItsPassword();
    void typedPasswordIsAlwaysHashed_data();
    void typedPasswordIsAlwaysHashed();

private:
    TestContainer m_container;
};

void TestUserNames::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    VxSetupContainer::instance()->m_pSkinEntry = m_container.m_pSkinEntry;
    VxSetupContainer::instance()->m_pContainer = &m_container;
}

void TestUserNames::groupNameChecks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << 0 << ""
                           << "Empty name field.";
    QTest::newRow("another group's") << 0 << "Ops"
                                     << "The user group name is already in use.";
    // Accepted next to an existing Ops: names are compared with letter case.
    QTest::newRow("other case") << 0 << "ops"
                                << "";
    // The edited group is itself in the list, so its unchanged name must not count as taken.
    QTest::newRow("kept on modify") << 1 << "Mine"
                                    << "";
    QTest::newRow("another's on modify") << 1 << "Ops"
                                         << "The user group name is already in use.";
}

void TestUserNames::groupNameChecks()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const TySpUserGroupInfo mine = groupNamed("Mine", "{mine}");
    mine->permission_level = 1;
    QList<TySpUserGroupInfo> groups {groupNamed("Ops", "{ops}"), mine};
    QUserGroupNameDlg page(nullptr, {});
    QSignalSpy level(&page, &QMenuDialog::signalChangePermissionLevel);
    QCOMPARE(page.LoadToDlgItems(mode, nullptr, nullptr, nullptr, &groups, mine), 0);
    QCOMPARE(page.levelBox()->isEnabled(), mode == 0);
    // The record has level 1 in both modes, but a new group starts at 0 and only a modified one
    // shows its own level.
    QCOMPARE(page.levelBox()->currentData().toInt(), mode == 0 ? 0 : 1);
    page.nameField()->setText(name);
    QCOMPARE(page.SaveToDlgItems(), message.isEmpty() ? 0 : -2);
    QCOMPARE(page.m_sText, message);
    if (message.isEmpty())
        QCOMPARE(mine->user_group_name, name);
    emit page.levelBox()->activated(1);
    // Exactly one signal, although the page was loaded and saved before: neither step reports a
    // level change on its own. The emit works in mode 1 too, where the box is disabled, since a
    // signal raised by hand does not ask for the widget's state.
    QCOMPARE(level.count(), 1);
    QCOMPARE(level.first().first().toInt(), 1);
}

void TestUserNames::userChecks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("new, empty login") << 2 << ""
                                      << "pw1"
                                      << "pw1"
                                      << "Empty login id field.";
    QTest::newRow("new, taken login") << 2 << "bob"
                                      << "pw1"
                                      << "pw1"
                                      << "The user ID is already in use.";
    QTest::newRow("new, other case") << 2 << "Bob"
                                     << "pw1"
                                     << "pw1"
                                     << "";
    QTest::newRow("new, no confirm") << 2 << "op1"
                                     << "pw1"
                                     << ""
                                     << " Empty password & confirm field.";
    QTest::newRow("new, mismatch") << 2 << "op1"
                                   << "pw1"
                                   << "pw2"
                                   << " The password confirmation does not match.";
    QTest::newRow("modify, taken login") << 3 << "bob"
                                         << ""
                                         << ""
                                         << "The user ID is already in use.";
    // The login stays "me", which is in the list as the user's own, so the refusal has to be about
    // the passwords and not about a taken ID.
    QTest::newRow("modify, mismatch") << 3 << "me"
                                      << "a"
                                      << "b"
                                      << " The password confirmation does not match.";
    QTest::newRow("modify, fine") << 3 << "me2"
                                  << ""
                                  << ""
                                  << "";
}

void TestUserNames::userChecks()
{
    QFETCH(int, mode);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    const TySpUserInfo me = userWith("me", "{me}");
    QList<TySpUserInfo> users {userWith("bob", "{bob}"), me};
    QList<TySpUserGroupInfo> groups {groupNamed("Ops", "{ops}"), groupNamed("Two", "{two}")};
    QUserNameDlg page(nullptr, {});
    // The second group is passed so that the check on the box cannot succeed just because the
    // first entry is current.
    QCOMPARE(page.LoadToDlgItems(mode, nullptr, nullptr, nullptr, &groups, &users, groups[1], me), 0);
    QCOMPARE(page.groupBox()->currentData()->data.toString(), QStringLiteral("{two}"));
    QCOMPARE(page.groupBox()->isEnabled(), mode == 2);
    page.loginField()->setText(login);
    page.passwordField()->setText(password);
    page.confirmField()->setText(confirm);
    QCOMPARE(page.SaveToDlgItems(), message.isEmpty() ? 0 : -2);
    QCOMPARE(page.m_sText, message);
    // The checks come before the ID is written, so a refused save leaves "me" in the record; an
    // accepted one puts the typed login there.
    QCOMPARE(me->id, message.isEmpty() ? login : QStringLiteral("me"));
    if (message.isEmpty())
        QCOMPARE(me->group_guid, QStringLiteral("{two}"));
}

void TestUserNames::modifiedUserKeepsItsPassword()
{
    const TySpUserInfo me = userWith("me", "{me}");
    QList<TySpUserInfo> users {me};
    QList<TySpUserGroupInfo> groups {groupNamed("Ops", "{ops}")};
    QUserNameDlg page(nullptr, {});
    page.LoadToDlgItems(3, nullptr, nullptr, nullptr, &groups, &users, groups[0], me);
    // The stored password is not put into the fields, which is what lets empty fields mean no
    // change.
    QVERIFY(page.passwordField()->text().isEmpty());
    QVERIFY(page.confirmField()->text().isEmpty());
    QCOMPARE(page.SaveToDlgItems(), 0);
    QCOMPARE(me->password, QStringLiteral("stored"));
    page.passwordField()->setText("new");
    page.confirmField()->setText("new");
    QCOMPARE(page.SaveToDlgItems(), 0);
    // Verifiers are salted, so the stored text cannot be compared with a fixed string; Matches
    // checks the password against it.
    QVERIFY(PasswordVerifier::Matches(me->password, QStringLiteral("new")));
    // The value from before the change, kept by the second save on the same page.
    QCOMPARE(me->previous_password, QStringLiteral("stored"));
}

// What the operator types is kept only as its verifier, even a text that reads as one: stored as it
// stands, it would let any password that verifier was made from log in, and not the typed one.
void TestUserNames::typedPasswordIsAlwaysHashed_data()
{
    // Both modes are run, as saving treats the password fields of a modified user differently:
    // left empty, they keep the old one.
    QTest::addColumn<int>("mode");
    QTest::newRow("new user") << 2;
    QTest::newRow("modified user") << 3;
}

void TestUserNames::typedPasswordIsAlwaysHashed()
{
    QFETCH(int, mode);
    const QString typed = PasswordVerifier::Make(QStringLiteral("other"));
    // If the typed text were not a verifier, the checks below would say nothing about this case.
    QVERIFY(PasswordVerifier::IsVerifier(typed));
    const TySpUserInfo me = userWith("me", "{me}");
    QList<TySpUserInfo> users {me};
    QList<TySpUserGroupInfo> groups {groupNamed("Ops", "{ops}")};
    QUserNameDlg page(nullptr, {});
    page.LoadToDlgItems(mode, nullptr, nullptr, nullptr, &groups, &users, groups[0], me);
    page.passwordField()->setText(typed);
    page.confirmField()->setText(typed);
    QCOMPARE(page.SaveToDlgItems(), 0);
    QVERIFY(me->password != typed);
    QVERIFY(PasswordVerifier::Matches(me->password, typed));
    QVERIFY(!PasswordVerifier::Matches(me->password, QStringLiteral("other")));
}

QTEST_MAIN(TestUserNames)
#include "tst_usernames.moc"
