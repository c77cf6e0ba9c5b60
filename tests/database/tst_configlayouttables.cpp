// The layout, favourite and bookmark tables of the configuration database.
#include "Device/FavoriteStruct.h"
#include "Database/BookmarkStruct.h"
#include "Device/LayoutItem.h"
#include "Device/LayoutStruct.h"
#include "TableTestTools.h"

#include <QTemporaryDir>
#include <QTest>

using Database::QConfigDatabase;

namespace {

// layout_index and unique_key keep their defaults, since the insert fills both in and the tests
// check what it wrote back. The name goes into the XML as it stands, so names passed here must be
// valid inside an attribute.
TySpLayoutStruct makeLayout(int viewLayout, const QString &name)
{
    TySpLayoutStruct layout(new tagLayoutStruct());
    layout->view_layout = viewLayout;
    layout->layout_name = name;
    layout->layout_xml = QStringLiteral("<Layout name=\"%1\"/>").arg(name);
    return layout;
}

TySpFavoriteInfo makeFavorite(const QString &name)
{
    TySpFavoriteInfo favorite(new tagFavoriteStruct());
    favorite->favorite_name = name;
    favorite->favorite_xml = QStringLiteral("<PXFavorite name=\"%1\"/>").arg(name);
    return favorite;
}

tagBookmarkStruct makeBookmark(int deviceIndex, const QString &name, quint64 time)
{
    tagBookmarkStruct bookmark;
    bookmark.device_index = deviceIndex;
    bookmark.parent_device_index = 1;
    bookmark.device_channel = -1;
    bookmark.bookmark_name = name;
    bookmark.datetime = time;
    bookmark.detail = QStringLiteral("detail of ") + name;
    return bookmark;
}

// Keeps the order of the list, so a comparison with expected names checks the order of a query as
// well as its content.
QStringList names(const QList<tagBookmarkStruct> &bookmarks)
{
    QStringList result;
    for (const tagBookmarkStruct &bookmark : bookmarks)
        result << bookmark.bookmark_name;
    return result;
}

} // namespace

// QtTest calls init before each test function and before each data row, so a test starts with a
// new database. Expected indexes such as 1 and 2 depend on that: rows left by an earlier test
// would shift them.
class tst_ConfigLayoutTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseTestSettings(m_settingsDir, "tst_configlayouttables"); }
    void init()
    {
        // The new fixture is built before reset deletes the old one, so two exist for a moment and
        // must not need the same file. A failed check here makes QtTest skip the test function.
        m_fixture.reset(new CTableFixture());
        QVERIFY(m_fixture->open());
    }

    void layoutsAreWrittenReadChangedAndDeleted();
    void builtInLayoutsAreStoredOnlyWhereMissing();
    void favouritesAreWrittenReadChangedAndDeleted();
    void bookmarksAreWrittenReadAndDeleted();
    void bookmarkSearchMatchesTheTextLiterally_data();
    void bookmarkSearchMatchesTheTextLiterally();

private:
    QString file() const { return m_fixture->file; }
    QConfigDatabase &db() { return *m_fixture->db; }

    QTemporaryDir m_settingsDir;
    QScopedPointer<CTableFixture> m_fixture;
};

void tst_ConfigLayoutTables::layoutsAreWrittenReadChangedAndDeleted()
{
    // The list starts with a stale entry. It must come back empty, which proves that the select
    // clears its output first and that an empty table counts as success.
    QList<TySpLayoutStruct> read {makeLayout(1, "stale")};
    QVERIFY(db().selectTblLayouts(read));
    QVERIFY(read.isEmpty());

    TySpLayoutStruct first = makeLayout(3, "Lobby");
    TySpLayoutStruct second = makeLayout(4, "Gate's");
    QVERIFY(db().insertTblLayouts(first));
    QVERIFY(db().insertTblLayouts(second));
    QCOMPARE(first->layout_index, 1);
    QCOMPARE(second->layout_index, 2);
    QCOMPARE(first->unique_key.size(), 38);

    // Four fields change but the update is expected to write three. unique_key belongs to the
    // insert, so the made-up value here must not reach the row.
    second->view_layout = 9;
    second->layout_name = QStringLiteral("Gate");
    second->layout_xml = QStringLiteral("<Layout/>");
    second->unique_key = QStringLiteral("{not-written}");
    QVERIFY(db().updateTblLayouts(second));
    // The look-up goes by view_layout, not layout_index: the second layout has index 2, is found
    // under its new number 9 and no longer under 4.
    QVERIFY(db().selectTblLayout(9));
    QVERIFY(!db().selectTblLayout(4));

    QVERIFY(db().selectTblLayouts(read));
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[1]->layout_index, 2);
    QCOMPARE(read[1]->view_layout, 9);
    QCOMPARE(read[1]->layout_name, QStringLiteral("Gate"));
    QCOMPARE(read[1]->layout_xml, QStringLiteral("<Layout/>"));
    QVERIFY(read[1]->unique_key.size() == 38 && read[1]->unique_key != second->unique_key);
    QVERIFY(read[1]->layout_key.isEmpty());

    QVERIFY(db().deleteTblLayouts(1));
    // Index 99 has no row. Deleting or updating it still returns true, so success means that the
    // statement ran, not that a row changed. The one row left afterwards also shows that an update
    // does not insert.
    QVERIFY(db().deleteTblLayouts(99));
    TySpLayoutStruct missing = makeLayout(5, "none");
    missing->layout_index = 99;
    QVERIFY(db().updateTblLayouts(missing));
    QVERIFY(db().selectTblLayouts(read));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0]->layout_name, QStringLiteral("Gate"));
}

void tst_ConfigLayoutTables::builtInLayoutsAreStoredOnlyWhereMissing()
{
    QVERIFY(db().insertTblLayouts(makeLayout(5, "own layout"))); // counts for nothing
    QVERIFY(!db().isExistDefaultLayout());
    db().insertTblDefaultLayouts();
    QVERIFY(db().isExistDefaultLayout());
    // 17 rows from 10000 to 10016 with 17 distinct numbers leave no room for a gap or a repeat, as
    // 10016 - 10000 + 1 = 17. The filter leaves out the own layout 5.
    SQL_OUTPUT(rows, file(),
               "SELECT count(*), min(view_layout), max(view_layout), count(DISTINCT view_layout) FROM tbl_layouts "
               "WHERE view_layout >= 10000;");
    QCOMPARE(rows, QStringLiteral("17|10000|10016|17"));

    QList<TySpLayoutStruct> stored;
    QVERIFY(db().selectTblLayouts(stored));
    for (const TySpLayoutStruct &layout : qAsConst(stored)) {
        if (layout->view_layout < CLayoutItem::FirstBuiltInLayoutId)
            continue;
        CLayoutItem item;
        QVERIFY(item.Xml2Layout(layout->layout_xml));
        QCOMPARE(item.m_nViewLayout, layout->view_layout);
        QCOMPARE(item.m_strName, layout->layout_name);
    }

    db().insertTblDefaultLayouts(); // all stored: nothing more
    // One own layout and 17 built-in ones make 18 rows, so 17 after this delete shows that the
    // second call added none.
    SQLITE_CLI(file(), "DELETE FROM tbl_layouts WHERE view_layout = 10007; SELECT count(*) FROM tbl_layouts;", &rows);
    QCOMPARE(rows, QStringLiteral("17"));
    QVERIFY(!db().isExistDefaultLayout());
    db().insertTblDefaultLayouts();
    // Number 10007 alone is put back, giving 18 rows again. Its index is 19: the own layout took 1
    // and the built-in ones 2 to 18, and rows that were still there are not written anew.
    SQLITE_CLI(file(),
               "SELECT count(*), (SELECT max(layout_index) FROM tbl_layouts WHERE view_layout = 10007) "
               "FROM tbl_layouts;",
               &rows);
    QCOMPARE(rows, QStringLiteral("18|19"));
}

void tst_ConfigLayoutTables::favouritesAreWrittenReadChangedAndDeleted()
{
    const QList<TySpFavoriteInfo> favorites {makeFavorite("one"), makeFavorite("two"), makeFavorite("three")};
    for (const TySpFavoriteInfo &favorite : favorites)
        QVERIFY(db().insertTblFavorites(favorite));
    QCOMPARE(favorites[0]->sequence, 1);
    QVERIFY(db().deleteTblFavorites(1));
    TySpFavoriteInfo fourth = makeFavorite("four");
    // After the delete two rows remain, so the fourth favourite is stored with index 4 and
    // sequence 2 + 1 = 3. Favourite 3 has sequence 3 as well: sequence is no unique key.
    QVERIFY(db().insertTblFavorites(fourth));
    QCOMPARE(fourth->favorite_index, 4);
    QCOMPARE(fourth->sequence, 4); // the record carries the new index, the row the count plus one
    SQL_OUTPUT(rows, file(), "SELECT favorite_index || ':' || sequence FROM tbl_favorites ORDER BY favorite_index;");
    QCOMPARE(rows, QStringLiteral("2:2\n3:3\n4:3"));

    favorites[1]->favorite_name = QStringLiteral("Two \"quoted\"");
    favorites[1]->favorite_xml = QStringLiteral("<PXFavorite/>");
    favorites[1]->sequence = 7;
    QVERIFY(db().updateTblFavorites(favorites[1]));

    QList<TySpFavoriteInfo> read;
    QVERIFY(db().selectTblFavorites(read));
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0]->favorite_index, 2);
    QCOMPARE(read[0]->favorite_name, QStringLiteral("Two \"quoted\""));
    QCOMPARE(read[0]->favorite_xml, QStringLiteral("<PXFavorite/>"));
    QCOMPARE(read[0]->sequence, 7);
    QCOMPARE(read[0]->unique_key, favorites[1]->unique_key);
    QVERIFY(read[0]->favorite_key.isEmpty());
    QVERIFY(!db().insertTblFavorites(TySpFavoriteInfo()));
}

void tst_ConfigLayoutTables::bookmarksAreWrittenReadAndDeleted()
{
    tagBookmarkStruct first = makeBookmark(3, "door", 1500000000);
    tagBookmarkStruct second = makeBookmark(3, "car", 1500000100);
    tagBookmarkStruct other = makeBookmark(4, "other", 1500000200);
    // The insert takes a plain pointer and writes index and key back through it. These records
    // live on the stack, so ownership has to stay with the caller.
    for (tagBookmarkStruct *bookmark : {&first, &second, &other})
        QVERIFY(db().insertTblBookmarks(bookmark));
    QCOMPARE(first.bookmark_index, 1);
    QCOMPARE(other.bookmark_index, 3);
    QCOMPARE(first.unique_key.size(), 38);

    QList<tagBookmarkStruct> read;
    QVERIFY(db().selectTblBookmarks(read, 3));
    QCOMPARE(names(read), QStringList({"door", "car"}));
    // Refers into the list, so it may be used only until the next select refills read.
    const tagBookmarkStruct &stored = read[0];
    QCOMPARE(stored.bookmark_index, 1);
    QCOMPARE(stored.device_index, 3);
    QCOMPARE(stored.parent_device_index, 1);
    QCOMPARE(stored.device_channel, -1);
    QCOMPARE(stored.datetime, quint64(1500000000));
    QCOMPARE(stored.detail, QStringLiteral("detail of door"));
    QCOMPARE(stored.unique_key, first.unique_key);
    QVERIFY(stored.bookmark_key.isEmpty());

    QVERIFY(db().selectTblBookmarks(read, 99));
    QVERIFY(read.isEmpty());
    QVERIFY(db().deleteTblBookmark(2));
    QVERIFY(db().selectTblBookmarks(read));
    QCOMPARE(names(read), QStringList({"door", "other"}));
    QVERIFY(!db().insertTblBookmarks(nullptr));
}

// Each text is searched among six named bookmarks of device 3 with times 100 to 600. The names are
// picked so that a wildcard search would show: as a LIKE pattern a_b would also find axb, and %
// would find every name.
void tst_ConfigLayoutTables::bookmarkSearchMatchesTheTextLiterally_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<QStringList>("expected");

    const quint64 all = 2000000000;
    QTest::newRow("empty text: every named bookmark, oldest first")
        << QString() << quint64(0) << all
        << QStringList({"front door", "50% off", "a_b", "axb", "it's \"here\"", "C:\\x"});
    QTest::newRow("percent sign is a plain character") << "%" << quint64(0) << all << QStringList({"50% off"});
    QTest::newRow("underscore is a plain character") << "a_b" << quint64(0) << all << QStringList({"a_b"});
    QTest::newRow("backslash is a plain character") << "\\" << quint64(0) << all << QStringList({"C:\\x"});
    QTest::newRow("quotes") << "'s \"" << quint64(0) << all << QStringList({"it's \"here\""});
    QTest::newRow("statement text stays a value") << "' OR 1=1 --" << quint64(0) << all << QStringList();
    QTest::newRow("letters without regard to case") << "DOOR" << quint64(0) << all << QStringList({"front door"});
    QTest::newRow("both bounds included")
        << QString() << quint64(200) << quint64(300) << QStringList({"50% off", "a_b"});
    QTest::newRow("start after end") << QString() << quint64(300) << quint64(200) << QStringList();
    // The end is 2^64 - 1, which does not fit the signed 64-bit integers of SQLite. Taken over bit
    // for bit it would become -1 and no bookmark would lie below it, yet the one at 600 must be
    // found.
    QTest::newRow("no upper bound") << QString() << quint64(550) << ~quint64(0) << QStringList({"C:\\x"});
}

void tst_ConfigLayoutTables::bookmarkSearchMatchesTheTextLiterally()
{
    QFETCH(QString, text);
    QFETCH(quint64, start);
    QFETCH(quint64, end);
    QFETCH(QStringList, expected);

    // Inserted out of time order, so that the search's own ordering shows.
    const QList<QPair<QString, quint64>> rows {{"a_b", 300},     {"front door", 100}, {"axb", 400},
                                               {"50% off", 200}, {"C:\\x", 600},      {"it's \"here\"", 500}};
    for (const auto &row : rows) {
        tagBookmarkStruct bookmark = makeBookmark(3, row.first, row.second);
        QVERIFY(db().insertTblBookmarks(&bookmark));
    }
    // Same name and time as a bookmark of device 3, so a search that ignored the device would list
    // front door twice.
    tagBookmarkStruct otherDevice = makeBookmark(4, "front door", 100);
    QVERIFY(db().insertTblBookmarks(&otherDevice));
    QString ignored;
    // Written directly so that bookmark_name is left out altogether. The time 150 lies inside the
    // wide ranges, which makes the missing name the reason why this row is not found.
    SQLITE_CLI(file(), "INSERT INTO tbl_bookmarks ( device_index, datetime ) VALUES ( 3, 150 );", &ignored);

    QList<tagBookmarkStruct> found {makeBookmark(1, "stale", 1)};
    QVERIFY(db().selectTblBookmarksWithTimeAndName(found, 3, start, end, text));
    QCOMPARE(names(found), expected);
}

QTEST_GUILESS_MAIN(tst_ConfigLayoutTables)
#include "tst_configlayouttables.moc"
