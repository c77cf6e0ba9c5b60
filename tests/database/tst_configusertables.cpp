// The user and user-group tables of the configuration database.
#include "Basis/Common/PasswordVerifier.h"
#include "Basis/Common/StoredPassword.h"
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"
#include "TableTestTools.h"

#include <QTranslator>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using Database::QConfigDatabase;

namespace {

// The default password holds a single quote, so a value pasted into the statement text would break
// it. user_group_index 3 names no stored group, which the insert accepts: users are not tied to
// existing groups.
TySpUserInfo makeUser(const QString &id, const QString &password = QStringLiteral("pa'ss"))
{
    TySpUserInfo user(new _PX_USER_INFO());
    user->id = id;
    user->password = password;
    user->user_name = id.toUpper();
    user->user_group_index = 3;
    user->permission_level = 2;
    user->authority = 0x21;
    user->allow_device = QStringLiteral("1,2");
    user->allow_favorite = QStringLiteral("4");
    user->allow_device_group = QStringLiteral("5,6");
    return user;
}

TySpUserGroupInfo makeGroup(const QString &name, const QString &guid = QString(), const QString &parent = QString())
{
    TySpUserGroupInfo group(new tagUserGroupStruct());
    group->user_group_name = name;
    group->guid = guid;
    group->parent_guid = parent;
    group->permission_level = 1;
    group->authority = 0x81;
    group->allow_device = QStringLiteral("9");
    return group;
}

// Renders "Administrator" as another language would, whatever the context.
class CRenamingTranslator : public QTranslator
{
public:
    // A QTranslator that loaded no file counts as empty, and installTranslator returns false for
    // such a one. This answer is needed for the check on the install.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        // A null string means not translated, so other texts fall back to their source.
        return QLatin1String(sourceText) == QLatin1String("Administrator") ? QStringLiteral("Verwalter") : QString();
    }
};

} // namespace

// An insert writes the new index and key back into the record, and a list insert keeps all its
// rows or none. Indexes of deleted rows are not given out again, and isExistAdminAccount depends
// on that, since it goes by index 1 and not by login ID.
class tst_ConfigUserTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseTestSettings(m_settingsDir, "tst_configusertables"); }
    void init()
    {
        m_fixture.reset(new CTableFixture());
        QVERIFY(m_fixture->open());
    }

    void usersAreWrittenReadChangedAndDeleted();
    void authorityKeepsAllSixtyFourBits_data();
    void authorityKeepsAllSixtyFourBits();
    void twoUsersCannotShareALoginId();
    void userListInsertThatFailsKeepsNothing();
    void groupsAreWrittenReadChangedAndDeleted();
    void groupListInsertResolvesParentsAndKeepsNothingOnFailure();
    void administratorIsFoundByIndexAndStoredName();

private:
    QString file() const { return m_fixture->file; }
    QConfigDatabase &db() { return *m_fixture->db; }

    QTemporaryDir m_settingsDir;
    QScopedPointer<CTableFixture> m_fixture;
};

void tst_ConfigUserTables::usersAreWrittenReadChangedAndDeleted()
{
    TySpUserInfo admin = makeUser("admin");
    TySpUserInfo guard = makeUser("guard", QString());
    QVERIFY(db().insertTblUsers(admin));
    QVERIFY(db().insertTblUsers(guard));
    QCOMPARE(admin->user_index, 1);
    QCOMPARE(guard->user_index, 2);
    QCOMPARE(admin->unique_key.size(), 38);

    SQL_OUTPUT(passwords, file(), "SELECT password FROM tbl_users ORDER BY user_index;");
    const QStringList stored = passwords.split('\n');
    QCOMPARE(stored.size(), 2);
    // A typed password reaching the table becomes a salted verifier, the empty one too; none is the
    // enciphered form, and two verifiers of one password differ by their salt.
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(PasswordVerifier::IsVerifier(stored[i]), qPrintable(stored[i]));
        // Pins the scheme and the number at the front of the text. Verifiers made with other
        // values would fail here even if IsVerifier accepted them.
        QVERIFY(stored[i].startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
    }
    QVERIFY(PasswordVerifier::Matches(stored[0], QStringLiteral("pa'ss")));
    QVERIFY(!PasswordVerifier::Matches(stored[0], QStringLiteral("pa'sS")));
    QVERIFY(PasswordVerifier::Matches(stored[1], QString()));
    QVERIFY(PasswordVerifier::Make(QStringLiteral("pa'ss")) != PasswordVerifier::Make(QStringLiteral("pa'ss")));

    guard->id = QStringLiteral("night guard");
    // The update gets a typed password too and must turn it into a verifier, as the match on the
    // read-back text shows. The key is made up to show that the update does not write it.
    guard->password = QStringLiteral("new");
    guard->permission_level = 5;
    guard->allow_device.clear();
    guard->unique_key = QStringLiteral("{not-written}");
    QVERIFY(db().updateTblUsers(guard));

    QList<TySpUserInfo> read;
    QVERIFY(db().selectTblUsers(read));
    QCOMPARE(read.size(), 2);
    // Refers to a record owned by the list, so it must not be used after the next select into
    // read.
    const _PX_USER_INFO &first = *read[0];
    QCOMPARE(first.user_index, 1);
    QCOMPARE(first.id, QStringLiteral("admin"));
    QVERIFY(PasswordVerifier::Matches(first.password, QStringLiteral("pa'ss")));
    QCOMPARE(first.user_name, QStringLiteral("ADMIN"));
    QCOMPARE(first.user_group_index, 3);
    QCOMPARE(first.permission_level, 2);
    QCOMPARE(first.authority, quint64(0x21));
    QCOMPARE(first.allow_device, QStringLiteral("1,2"));
    QCOMPARE(first.allow_favorite, QStringLiteral("4"));
    QCOMPARE(first.allow_device_group, QStringLiteral("5,6"));
    QCOMPARE(first.unique_key, admin->unique_key);
    QCOMPARE(read[1]->id, QStringLiteral("night guard"));
    QVERIFY(PasswordVerifier::Matches(read[1]->password, QStringLiteral("new")));
    QCOMPARE(read[1]->permission_level, 5);
    QVERIFY(read[1]->allow_device.isEmpty());
    QVERIFY(read[1]->unique_key.startsWith(QLatin1Char('{')) && read[1]->unique_key.size() == 38);

    QVERIFY(db().deleteTblUsers(1));
    QVERIFY(db().deleteTblUsers(50));
    QVERIFY(db().selectTblUsers(read));
    QCOMPARE(read.size(), 1);
    QVERIFY(db().deleteAllTblUsers());
    QVERIFY(db().selectTblUsers(read));
    QVERIFY(read.isEmpty());
}

// The values catch different losses. A 32-bit column or cast would drop bit 40; 2^63 + 1 is
// negative as a signed 64-bit integer, and a floating-point number with 53 bits of precision would
// lose its lowest bit. All ones reads as -1 in the signed form.
void tst_ConfigUserTables::authorityKeepsAllSixtyFourBits_data()
{
    QTest::addColumn<quint64>("authority");
    QTest::newRow("every right") << quint64(8191);
    QTest::newRow("above 32 bits") << (quint64(1) << 40 | 8191);
    QTest::newRow("top bit") << (quint64(1) << 63 | 1);
    QTest::newRow("all ones") << ~quint64(0);
}

void tst_ConfigUserTables::authorityKeepsAllSixtyFourBits()
{
    QFETCH(quint64, authority);
    TySpUserInfo user = makeUser("u");
    user->authority = authority;
    TySpUserGroupInfo group = makeGroup("g");
    group->authority = authority;
    QVERIFY(db().insertTblUsers(user));
    QVERIFY(db().insertTblUserGroups(group));
    // SQLite keeps a type with each stored value, so a large number could end up as real or text.
    // Looking at the type catches that even where the read-back would hide it.
    SQL_OUTPUT(types, file(),
               "SELECT typeof(authority) FROM tbl_users UNION ALL SELECT typeof(authority) FROM tbl_user_groups;");
    QCOMPARE(types, QStringLiteral("integer\ninteger"));

    QList<TySpUserInfo> users;
    QList<TySpUserGroupInfo> groups;
    QVERIFY(db().selectTblUsers(users));
    QVERIFY(db().selectTblUserGroups(groups));
    QCOMPARE(users.value(0)->authority, authority);
    QCOMPARE(groups.value(0)->authority, authority);
}

void tst_ConfigUserTables::twoUsersCannotShareALoginId()
{
    QVERIFY(db().insertTblUsers(makeUser("admin")));
    TySpUserInfo second = makeUser("admin");
    QVERIFY(!db().insertTblUsers(second));
    // A refused insert leaves user_index at 0, so this record can be seen to have no row. After
    // the refused update below the row keeps its old ID other, while the record in memory already
    // says admin.
    QCOMPARE(second->user_index, 0);
    TySpUserInfo other = makeUser("other");
    QVERIFY(db().insertTblUsers(other));
    other->id = QStringLiteral("admin");
    QVERIFY(!db().updateTblUsers(other));
    SQL_OUTPUT(ids, file(), "SELECT group_concat(id) FROM tbl_users;");
    QCOMPARE(ids, QStringLiteral("admin,other"));
}

void tst_ConfigUserTables::userListInsertThatFailsKeepsNothing()
{
    const QList<TySpUserInfo> users {makeUser("a"), makeUser("b"), makeUser("a"), makeUser("d")};
    QVERIFY(!db().insertTblUsers(users)); // the third repeats the first one's login ID
    SQL_OUTPUT(count, file(), "SELECT count(*) FROM tbl_users;");
    QCOMPARE(count, QStringLiteral("0"));
    // The rollback takes the rows away but does not reset the records: b keeps index 2 without a
    // row, and d was not reached, so its key is empty. After a failed list insert an index in a
    // record proves nothing.
    QCOMPARE(users[1]->user_index, 2);
    QVERIFY(users[3]->unique_key.isEmpty());

    // An empty list is refused, whereas a null entry among real ones is skipped: three entries
    // give two rows.
    QVERIFY(!db().insertTblUsers(QList<TySpUserInfo>()));
    QVERIFY(db().insertTblUsers(QList<TySpUserInfo> {makeUser("a"), TySpUserInfo(), makeUser("b")}));
    SQLITE_CLI(file(), "SELECT count(*) FROM tbl_users;", &count);
    QCOMPARE(count, QStringLiteral("2"));
}

void tst_ConfigUserTables::groupsAreWrittenReadChangedAndDeleted()
{
    TySpUserGroupInfo group = makeGroup("Operators");
    group->parent_user_group_index = 4;
    QVERIFY(db().insertTblUserGroups(group));
    QCOMPARE(group->user_group_index, 1);

    group->user_group_name = QStringLiteral("Night operators");
    group->parent_user_group_index = 0;
    group->permission_level = 3;
    group->allow_favorite = QStringLiteral("1,2,3");
    group->allow_device_group = QStringLiteral("8");
    QVERIFY(db().updateTblUserGroups(group));

    QList<TySpUserGroupInfo> read;
    QVERIFY(db().selectTblUserGroups(read));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0]->user_group_index, 1);
    QCOMPARE(read[0]->parent_user_group_index, 0);
    QCOMPARE(read[0]->user_group_name, QStringLiteral("Night operators"));
    QCOMPARE(read[0]->permission_level, 3);
    QCOMPARE(read[0]->authority, quint64(0x81));
    QCOMPARE(read[0]->allow_device, QStringLiteral("9"));
    QCOMPARE(read[0]->allow_favorite, QStringLiteral("1,2,3"));
    QCOMPARE(read[0]->allow_device_group, QStringLiteral("8"));
    QCOMPARE(read[0]->unique_key, group->unique_key);
    QVERIFY(read[0]->guid.isEmpty());

    // Users of a deleted group keep their group index.
    TySpUserInfo user = makeUser("member");
    user->user_group_index = 1;
    QVERIFY(db().insertTblUsers(user));
    QVERIFY(db().deleteTblUserGroups(1));
    // The result 0 1 means that no group is left and that the user still points at group 1.
    SQL_OUTPUT(rows, file(),
               "SELECT (SELECT count(*) FROM tbl_user_groups) || ' ' || user_group_index FROM tbl_users;");
    QCOMPARE(rows, QStringLiteral("0 1"));
    QVERIFY(db().insertTblUserGroups(makeGroup("again")));
    QVERIFY(db().deleteAllTblUserGroups());
    QVERIFY(db().selectTblUserGroups(read));
    QVERIFY(read.isEmpty());
}

void tst_ConfigUserTables::groupListInsertResolvesParentsAndKeepsNothingOnFailure()
{
    // Parents are resolved by guid among the groups inserted so far. The first child comes before
    // {p} and gets 0; {p} takes index 2 and the later child gets that. The top group has no
    // parent_guid, so its preset 8 is replaced by 0. Parents therefore have to stand before their
    // children in the list.
    TySpUserGroupInfo childFirst = makeGroup("child first", "{c1}", "{p}");
    TySpUserGroupInfo parent = makeGroup("parent", "{p}");
    TySpUserGroupInfo childAfter = makeGroup("child after", "{c2}", "{p}");
    TySpUserGroupInfo topLevel = makeGroup("top", "{t}");
    topLevel->parent_user_group_index = 8;
    QVERIFY(db().insertTblUserGroups(QList<TySpUserGroupInfo> {childFirst, parent, childAfter, topLevel}));
    SQL_OUTPUT(rows, file(),
               "SELECT user_group_name || ':' || parent_user_group_index FROM tbl_user_groups ORDER BY "
               "user_group_index;");
    QCOMPARE(rows, QStringLiteral("child first:0\nparent:0\nchild after:2\ntop:0"));

    QString ignored;
    // The four rows are deleted but their indexes are not given out again, which is why the next
    // list starts at 5.
    SQLITE_CLI(file(),
               "DELETE FROM tbl_user_groups; CREATE TRIGGER refuse BEFORE INSERT ON tbl_user_groups WHEN "
               "NEW.user_group_name = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END;",
               &ignored);
    const QList<TySpUserGroupInfo> groups {makeGroup("one"), makeGroup("two"), makeGroup("bad"), makeGroup("four")};
    QVERIFY(!db().insertTblUserGroups(groups));
    SQLITE_CLI(file(), "SELECT count(*) FROM tbl_user_groups;", &rows);
    QCOMPARE(rows, QStringLiteral("0"));
    QCOMPARE(groups[0]->user_group_index, 5); // the first two keep their new keys and indexes
    QCOMPARE(groups[1]->user_group_index, 6);
    // The refused group has its key already, so the key is made before the row is written; the
    // fourth was not reached and has none.
    QCOMPARE(groups[2]->unique_key.size(), 38);
    QVERIFY(groups[3]->unique_key.isEmpty());
    // With the null entry skipped nothing is left to insert, and that counts as failure.
    QVERIFY(!db().insertTblUserGroups(QList<TySpUserGroupInfo> {TySpUserGroupInfo()}));
}

void tst_ConfigUserTables::administratorIsFoundByIndexAndStoredName()
{
    QVERIFY(!db().isExistAdminAccount());
    QCOMPARE(db().GetExistAdminGroupIndex(), -1);

    QVERIFY(db().insertTblUserGroups(makeGroup("Operators")));
    QVERIFY(db().insertTblUserGroups(makeGroup("Administrator")));
    QVERIFY(db().insertTblUsers(makeUser("admin")));
    QVERIFY(db().insertTblUsers(makeUser("guard")));

    // The group is stored untranslated, so it is found whatever language the program shows.
    CRenamingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Proves that the translator is at work in this context. If it were not, finding the group
    // below would say nothing about translation.
    QCOMPARE(QCoreApplication::translate("Database::QConfigDatabase", "Administrator"), QStringLiteral("Verwalter"));
    QCOMPARE(db().GetExistAdminGroupIndex(), 2);
    QCoreApplication::removeTranslator(&translator);

    // admin has index 1 here. Once that row is gone, guard does not count, and a new user with the
    // login ID admin gets index 3, so the answer stays false.
    QVERIFY(db().isExistAdminAccount());
    QVERIFY(db().deleteTblUsers(1));
    QVERIFY(!db().isExistAdminAccount()); // the next account never takes index 1
    QVERIFY(db().insertTblUsers(makeUser("admin")));
    QVERIFY(!db().isExistAdminAccount());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which installTranslator needs, and requires no
// display.
QTEST_GUILESS_MAIN(tst_ConfigUserTables)
#include "tst_configusertables.moc"
