// The order of a users' Save against a real SQLite table whose login ID column is UNIQUE, as the
// configuration database's is: each case is the stored IDs, the IDs the operator left (by row,
// empty for a user who goes) and new users; every step must be stored, inside one transaction,
// and the rows end as wanted. A chain of renames or a ring of them (a swap) was once refused at
// its first step, and no later Save of the window could be stored.
#include "Policy/UserSaveOrder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

class tst_UserSaveOrder : public QObject
{
    Q_OBJECT

private slots:
    void everyStepIsStoredAndTheRowsEndAsWanted_data();
    void everyStepIsStoredAndTheRowsEndAsWanted();
    void onlyARingIsParked();
};

namespace {

TySpUserInfo Record(int row, const QString &id)
{
    TySpUserInfo user(new _PX_USER_INFO);
    user->user_index = row;
    user->id = id;
    return user;
}

bool Exec(QSqlQuery &query, const QString &text, const QVariantList &values, QString *error)
{
    query.prepare(text);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

} // namespace

void tst_UserSaveOrder::everyStepIsStoredAndTheRowsEndAsWanted_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("wanted"); // by stored row; empty: the user goes
    QTest::addColumn<QStringList>("created");

    QTest::newRow("one rename") << QStringList {"bob"} << QStringList {"carl"} << QStringList();
    // bob is stored before carl: carl must give his ID up before bob takes it.
    QTest::newRow("chain of two renames")
        << QStringList {"bob", "carl"} << QStringList {"carl", "dave"} << QStringList();
    QTest::newRow("chain stored the other way")
        << QStringList {"carl", "bob"} << QStringList {"dave", "carl"} << QStringList();
    QTest::newRow("swap") << QStringList {"bob", "carl"} << QStringList {"carl", "bob"} << QStringList();
    QTest::newRow("ring of three") << QStringList {"ann", "bob", "carl"} << QStringList {"bob", "carl", "ann"}
                                   << QStringList();
    QTest::newRow("chain into a swap") << QStringList {"dan", "bob", "carl"} << QStringList {"bob", "carl", "dan"}
                                       << QStringList();
    QTest::newRow("two swaps beside a kept user")
        << QStringList {"a", "b", "keep", "c", "d"} << QStringList {"b", "a", "keep", "d", "c"} << QStringList();
    QTest::newRow("renamed onto the ID of one who goes")
        << QStringList {"bob", "carl"} << QStringList {"carl", ""} << QStringList();
    QTest::newRow("a new user takes a given-up ID")
        << QStringList {"bob", "carl"} << QStringList {"carl", "dave"} << QStringList {"bob"};
}

void tst_UserSaveOrder::everyStepIsStoredAndTheRowsEndAsWanted()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, wanted);
    QFETCH(QStringList, created);

    const QString connection = QString::fromLatin1(QTest::currentDataTag());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QString error;
        QVERIFY(Exec(query,
                     QStringLiteral("CREATE TABLE tbl_users ( user_index INTEGER NOT NULL PRIMARY KEY "
                                    "AUTOINCREMENT, id VARCHAR UNIQUE );"),
                     {}, &error));
        QList<TySpUserInfo> storedUsers;
        QList<TySpUserInfo> wantedUsers;
        for (int row = 0; row < stored.size(); ++row) {
            QVERIFY2(Exec(query, QStringLiteral("INSERT INTO tbl_users (user_index, id) VALUES (?, ?);"),
                          {row + 1, stored.at(row)}, &error),
                     qPrintable(error));
            storedUsers << Record(row + 1, stored.at(row));
            if (!wanted.at(row).isEmpty())
                wantedUsers << Record(row + 1, wanted.at(row));
        }
        for (const QString &id : created)
            wantedUsers << Record(0, id);

        const CUserSaveOrder order(storedUsers, wantedUsers, [](const _PX_USER_INFO &a, const _PX_USER_INFO &b) {
            return b.user_index != 0 && a.user_index == b.user_index;
        });
        QVERIFY(db.transaction());
        QStringList refused;
        const auto write = [&](const QString &text, const QVariantList &values) {
            if (!Exec(query, text, values, &error))
                refused << error;
        };
        order.Run(
            [&](const TySpUserInfo &user) {
                write(QStringLiteral("DELETE FROM tbl_users WHERE user_index = ?;"), {user->user_index});
            },
            [&](const TySpUserInfo &before, const TySpUserInfo &after) {
                write(QStringLiteral("UPDATE tbl_users SET id = ? WHERE user_index = ?;"),
                      {after->id, before->user_index});
            },
            [&](const TySpUserInfo &user) {
                QVERIFY(!order.HeldAfter(user->id));
                write(QStringLiteral("INSERT INTO tbl_users (id) VALUES (?);"), {user->id});
            },
            [&](const TySpUserInfo &user, const QString &placeholder) {
                QVERIFY(!stored.contains(placeholder) && !wanted.contains(placeholder));
                write(QStringLiteral("UPDATE tbl_users SET id = ? WHERE user_index = ?;"),
                      {placeholder, user->user_index});
            });
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1String("; "))));
        QVERIFY(db.commit());

        QStringList rows;
        QVERIFY(query.exec(QStringLiteral("SELECT id FROM tbl_users ORDER BY user_index;")));
        while (query.next())
            rows << query.value(0).toString();
        QStringList expected;
        for (const QString &id : wanted + created) {
            if (!id.isEmpty())
                expected << id;
        }
        QCOMPARE(rows, expected);
    }
    QSqlDatabase::removeDatabase(connection);
}

// A ring gets one placeholder; renames that only chain, and users who keep their IDs, get none.
void tst_UserSaveOrder::onlyARingIsParked()
{
    const auto parks = [](const QStringList &stored, const QStringList &wanted) {
        QList<TySpUserInfo> before;
        QList<TySpUserInfo> after;
        for (int row = 0; row < stored.size(); ++row) {
            before << Record(row + 1, stored.at(row));
            after << Record(row + 1, wanted.at(row));
        }
        const CUserSaveOrder order(
            before, after, [](const _PX_USER_INFO &a, const _PX_USER_INFO &b) { return a.user_index == b.user_index; });
        int parked = 0;
        order.Run([](const TySpUserInfo &) {}, [](const TySpUserInfo &, const TySpUserInfo &) {},
                  [](const TySpUserInfo &) {}, [&](const TySpUserInfo &, const QString &) { ++parked; });
        return parked;
    };
    QCOMPARE(parks({"bob", "carl"}, {"carl", "dave"}), 0);
    QCOMPARE(parks({"bob", "carl"}, {"bob", "carl"}), 0);
    QCOMPARE(parks({"bob", "carl"}, {"carl", "bob"}), 1);
    QCOMPARE(parks({"a", "b", "c", "d"}, {"b", "a", "d", "c"}), 2);
    QCOMPARE(parks({"ann", "bob", "carl"}, {"bob", "carl", "ann"}), 1);
}

QTEST_GUILESS_MAIN(tst_UserSaveOrder)
#include "tst_usersaveorder.moc"
