/*
 * Checks the table of built-in layouts, the XML form of a single CLayoutItem and the CCustomLayout
 * set that files items by id. A typical case fills a set with Initialize(), takes items out by id
 * or key, writes them as XML and reads that into another item. Layouts are compared as text,
 * through Describe() for a whole item or EdgesOf() for the rectangles, so that a failure prints
 * what differs. Refused input and failed lookups must leave the caller's item untouched, which is
 * checked by describing it before and after.
 */
#include "Device/BuiltInLayouts.h"
#include "Device/CustomLayout.h"
#include "Device/LayoutItem.h"

#include <QDomDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QRectF>
#include <QRegularExpression>
#include <QTest>

namespace {

// A layout as text, so that a failing comparison shows every field and view.
QString Describe(const CLayoutItem &item)
{
    QString text = QStringLiteral("name=[%1] id=%2 count=%3 rows=%4 cols=%5 index=%6 dwell=%7 key=[%8] views:")
                       .arg(item.m_strName)
                       .arg(item.m_nViewLayout)
                       .arg(item.m_nNumberOfView)
                       .arg(item.m_nRowCount)
                       .arg(item.m_nColCount)
                       .arg(item.m_nLayoutIndex)
                       .arg(item.m_nDwellTime)
                       .arg(item.m_strLayoutKey);
    // QMap iterates in key order, so equal views give equal text in whatever order they were
    // inserted.
    for (auto it = item.m_mapViews.cbegin(); it != item.m_mapViews.cend(); ++it) {
        const QRectF &r = it.value();
        text += QStringLiteral(" %1:%2,%3,%4,%5").arg(it.key()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return text;
}

// Views written as "left,top,right,bottom;..." in view order.
QMap<int, QRectF> ViewsFromEdges(const QString &edges)
{
    QMap<int, QRectF> views;
    const QStringList list = edges.split(QLatin1Char(';'));
    for (int i = 0; i < list.size(); ++i) {
        const QStringList v = list.at(i).split(QLatin1Char(','));
        // QRectF wants a width and a height, so the edges are subtracted: "2,0,4,2" becomes a 2 x
        // 2 view at 2,0. Each entry must have all four numbers, because at() does not accept an
        // index past the end.
        views.insert(i,
                     QRectF(v.at(0).toInt(), v.at(1).toInt(), v.at(2).toInt() - v.at(0).toInt(),
                            v.at(3).toInt() - v.at(1).toInt()));
    }
    return views;
}

// Unit cells in row order: view k sits in column k % n and row k / n, so with n = 3 view 5 is at
// 2,1. A firstRows of 3 with n = 5 stops after 15 cells, and a negative value takes the whole
// square.
QMap<int, QRectF> GridViews(int n, int firstRows = -1)
{
    QMap<int, QRectF> views;
    const int count = firstRows < 0 ? n * n : n * firstRows;
    for (int k = 0; k < count; ++k)
        views.insert(k, QRectF(k % n, k / n, 1, 1));
    return views;
}

// Lists the rectangles in key order but leaves out the keys, so views numbered 1, 2 and views
// numbered 0, 1 look the same here. A test that cares about the numbering has to check the keys as
// well.
QStringList EdgesOf(const QMap<int, QRectF> &views)
{
    QStringList edges;
    for (const QRectF &r : views)
        edges << QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    return edges;
}

// Two views, each filling one row of a 2 x 2 grid. The dwell time 9 differs from the 5 that
// reading gives when the attribute is absent, and the index and key are set although the XML does
// not carry them, so a test can see whether such fields were kept, reset or lost.
CLayoutItem Sample()
{
    CLayoutItem item;
    item.m_strName = QStringLiteral("Lobby");
    item.m_nViewLayout = 3;
    item.m_nNumberOfView = 2;
    item.m_nRowCount = 2;
    item.m_nColCount = 2;
    item.m_mapViews.insert(0, QRectF(0, 0, 2, 1));
    item.m_mapViews.insert(1, QRectF(0, 1, 2, 1));
    item.m_nLayoutIndex = 12;
    item.m_nDwellTime = 9;
    item.m_strLayoutKey = QStringLiteral("{5b0c6c3e-7d0e-4a43-9d55-0e2f5f3a1c11}");
    return item;
}

// Builds one stored row for the constructor of CCustomLayout. The viewLayout given here may differ
// from the ViewLayout inside the xml, and the test of that constructor depends on the two being
// separate.
QSharedPointer<tagLayoutStruct> Row(int viewLayout, qint64 index, const QString &key, const QString &xml)
{
    auto row = QSharedPointer<tagLayoutStruct>::create();
    row->view_layout = viewLayout;
    row->layout_index = index;
    row->layout_key = key;
    row->layout_xml = xml;
    return row;
}

} // namespace

// A test slot fetches its row by column name, so each QFETCH must agree in name and type with an
// addColumn() in the matching _data slot.
class tst_Layouts : public QObject
{
    Q_OBJECT

private slots:
    void builtInLayoutsAreTheSeventeenOfTheTable_data();
    void builtInLayoutsAreTheSeventeenOfTheTable();
    void builtInLayoutsTileTheirGridWithoutGapsOrOverlaps();
    void initializeKeepsOtherLayoutsAndReplacesBuiltInIds();
    void layout2XmlOfView2x2IsOneLineInTheStoredForm();
    void layout2XmlWithoutHeaderLeavesOutTheDeclaration();
    void everyBuiltInLayoutRoundTripsThroughItsXml();
    void namesRoundTripUnchanged_data();
    void namesRoundTripUnchanged();
    void writtenXmlIsWellFormedForXmllint();
    void fractionalRectanglesAreWrittenTruncatedTowardZero();
    void viewsAreNumberedByChildPosition();
    void malformedViewsAreSkippedAndNumbersReadAsZero();
    void malformedLayoutXmlIsRefusedAndChangesNothing_data();
    void malformedLayoutXmlIsRefusedAndChangesNothing();
    void xmlDom2LayoutKeepsViewsThatNoViewReplaces();
    void setViewInfoReadsOnlyWholeViewsInsideTheArray();
    void addLayoutPicksTheLowestFreeId_data();
    void addLayoutPicksTheLowestFreeId();
    void fullSetRefusesANewLayoutAndKeepsView1x1();
    void getLayoutByKeyFindsTheLowestIdWithThatKey();
    void lookupsOfAbsentIdsChangeNothing();
    void setCustomLayoutFilesRowsUnderTheirViewLayoutId();
    void setLayoutKeepsTheItemsOwnId();
};

// Names, ids and grids as listed for the built-in layouts; the views are given in full for the
// nine that are not plain grids.
void tst_Layouts::builtInLayoutsAreTheSeventeenOfTheTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QStringList>("views");

    // The plain grids take the ids 10000 to 10007: n = 5 gives 10004, "VIEW 5X5" and 25 cells. A
    // single arg() fills both %1 markers.
    for (int n = 1; n <= 8; ++n) {
        const QString name = QStringLiteral("VIEW %1X%1").arg(n);
        QTest::newRow(qPrintable(name)) << 10000 + n - 1 << name << n << n << EdgesOf(GridViews(n));
    }
    // The order of the edges is part of the expectation, because it fixes the view numbers. In
    // "VIEW CUSTOM_4" the large view comes seventh and so is view 6, after the five cells of the
    // top row and the first cell of the next. A null edges pointer marks the layout that is put
    // together in the loop below.
    const struct
    {
        const char *name;
        int id;
        int grid;
        const char *edges;
    } customs[] = {
        {"VIEW CUSTOM_1", 10008, 3, "0,0,2,2;2,0,3,1;2,1,3,2;0,2,1,3;1,2,2,3;2,2,3,3"},
        {"VIEW CUSTOM_2", 10009, 4, "0,0,3,3;3,0,4,1;3,1,4,2;3,2,4,3;0,3,1,4;1,3,2,4;2,3,3,4;3,3,4,4"},
        {"VIEW CUSTOM_3", 10010, 5, "0,0,4,4;4,0,5,1;4,1,5,2;4,2,5,3;4,3,5,4;0,4,1,5;1,4,2,5;2,4,3,5;3,4,4,5;4,4,5,5"},
        {"VIEW CUSTOM_4", 10011, 5,
         "0,0,1,1;1,0,2,1;2,0,3,1;3,0,4,1;4,0,5,1;0,1,1,2;1,1,4,4;4,1,5,2;0,2,1,3;4,2,5,3;0,3,1,4;4,3,5,4;0,4,1,5;"
         "1,4,2,5;2,4,3,5;3,4,4,5;4,4,5,5"},
        {"VIEW CUSTOM_5", 10012, 5,
         "0,0,3,3;3,0,4,1;4,0,5,1;3,1,4,2;4,1,5,2;3,2,4,3;4,2,5,3;0,3,1,4;1,3,2,4;2,3,3,4;3,3,4,4;4,3,5,4;0,4,1,5;"
         "1,4,2,5;2,4,3,5;3,4,4,5;4,4,5,5"},
        {"VIEW CUSTOM_6", 10013, 5, nullptr},
        {"VIEW CUSTOM_7", 10014, 4,
         "0,0,2,2;2,0,3,1;3,0,4,1;2,1,3,2;3,1,4,2;0,2,1,3;1,2,2,3;2,2,3,3;3,2,4,3;0,3,1,4;1,3,2,4;2,3,3,4;3,3,4,4"},
        {"VIEW CUSTOM_8", 10015, 4, "0,0,2,2;2,0,4,2;0,2,1,3;1,2,2,3;2,2,3,3;3,2,4,3;0,3,1,4;1,3,2,4;2,3,3,4;3,3,4,4"},
        {"VIEW CUSTOM_9", 10016, 4, "0,0,2,2;2,0,4,2;2,2,3,3;3,2,4,3;0,2,2,4;2,3,3,4;3,3,4,4"},
    };
    for (const auto &c : customs) {
        QStringList edges;
        // The layout without a list has 15 + 7 = 22 views: 21 single cells and one 2 x 2 view in
        // the lower right corner, which together fill the 25 cells.
        if (c.edges) {
            edges = EdgesOf(ViewsFromEdges(QLatin1String(c.edges)));
        } else {
            // Rows 0 to 2 follow the 5 x 5 grid, then the listed views.
            edges = EdgesOf(GridViews(5, 3))
                + EdgesOf(ViewsFromEdges(QStringLiteral("0,3,1,4;1,3,2,4;2,3,3,4;0,4,1,5;1,4,2,5;2,4,3,5;3,3,5,5")));
        }
        QTest::newRow(c.name) << c.id << QString::fromLatin1(c.name) << c.grid << c.grid << edges;
    }
}

void tst_Layouts::builtInLayoutsAreTheSeventeenOfTheTable()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QStringList, views);

    CCustomLayout set;
    set.Initialize();
    // A count of 17 with 10000 as the first key and 10016 as the last leaves no room for a gap or
    // a stray id.
    QCOMPARE(set.Count(), 17);
    QCOMPARE(set.Layouts().firstKey(), 10000);
    QCOMPARE(set.Layouts().lastKey(), 10016);

    CLayoutItem item;
    QVERIFY(set.GetLayout(id, item));
    QCOMPARE(item.m_strName, name);
    QCOMPARE(item.m_nViewLayout, id);
    QCOMPARE(item.m_nRowCount, rows);
    QCOMPARE(item.m_nColCount, cols);
    QCOMPARE(item.m_nNumberOfView, quint64(views.size()));
    QCOMPARE(EdgesOf(item.m_mapViews), views);
    // EdgesOf() drops the keys, so the numbering is checked here: with the size already compared,
    // a first key of 0 and a last key of size - 1 mean that no number is skipped.
    QCOMPARE(item.m_mapViews.firstKey(), 0);
    QCOMPARE(item.m_mapViews.lastKey(), views.size() - 1);
    QCOMPARE(item.m_nLayoutIndex, 0);
    QVERIFY(item.m_strLayoutKey.isEmpty());
}

void tst_Layouts::builtInLayoutsTileTheirGridWithoutGapsOrOverlaps()
{
    // Walks the table itself and not an initialized set, where two entries with the same id would
    // collapse into one and the first would go unchecked.
    for (const _DISP_VIEW_MATRIX_INFO &entry : g_BuiltInViewMatrix) {
        const CLayoutItem item(entry);
        // One counter per cell, at y * columns + x, so cell 2,1 of a 3 x 3 grid is number 5. Every
        // view adds one to the cells it covers; at the end a 0 is a gap and a 2 an overlap. The
        // bounds are verified before the increment, since a view reaching outside the grid would
        // count in a wrong cell or index past the vector.
        QVector<int> cover(item.m_nRowCount * item.m_nColCount, 0);
        for (const QRectF &r : item.m_mapViews) {
            for (int y = int(r.top()); y < int(r.bottom()); ++y) {
                for (int x = int(r.left()); x < int(r.right()); ++x) {
                    QVERIFY2(x >= 0 && x < item.m_nColCount && y >= 0 && y < item.m_nRowCount, entry.szName);
                    ++cover[y * item.m_nColCount + x];
                }
            }
        }
        QVERIFY2(std::all_of(cover.cbegin(), cover.cend(), [](int n) { return n == 1; }), entry.szName);
    }
}

void tst_Layouts::initializeKeepsOtherLayoutsAndReplacesBuiltInIds()
{
    CCustomLayout set;
    CLayoutItem own = Sample();
    // Id 3 lies outside the built-in range and 10004 inside it. Initialize() writes its 17 entries
    // without clearing the set first, so the layout at 3 stays, the one at 10004 is replaced, and
    // the count is 17 + 1 = 18.
    set.SetLayout(3, own);
    set.SetLayout(10004, own);
    set.Initialize();

    QCOMPARE(set.Count(), 18);
    CLayoutItem item;
    QVERIFY(set.GetLayout(3, item));
    QCOMPARE(item.m_strName, QStringLiteral("Lobby"));
    QVERIFY(set.GetLayout(10004, item));
    QCOMPARE(item.m_strName, QStringLiteral("VIEW 5X5"));
    QCOMPARE(item.m_mapViews.size(), 25);
    // In five columns view 7 is in column 7 % 5 = 2 and row 7 / 5 = 1.
    QCOMPARE(item.m_mapViews.value(7), QRectF(2, 1, 1, 1));
}

void tst_Layouts::layout2XmlOfView2x2IsOneLineInTheStoredForm()
{
    CCustomLayout set;
    set.Initialize();
    QString xml;
    QVERIFY(set.GetLayoutXml(10001, xml));
    // Compared character by character, including the blanks around each equals sign. Rect holds
    // left, top, width and height, not the four edges used in the table above. Dwell time, layout
    // index and key do not appear in the text.
    QCOMPARE(xml,
             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            "<Layout Name = \"VIEW 2X2\" ViewLayout = \"10001\" NumberOfView = \"4\" RowCount = \"2\" "
                            "ColCount = \"2\">"
                            "<View Index = \"0\" Rect = \"0, 0, 1, 1\"/>"
                            "<View Index = \"1\" Rect = \"1, 0, 1, 1\"/>"
                            "<View Index = \"2\" Rect = \"0, 1, 1, 1\"/>"
                            "<View Index = \"3\" Rect = \"1, 1, 1, 1\"/>"
                            "</Layout>"));
}

void tst_Layouts::layout2XmlWithoutHeaderLeavesOutTheDeclaration()
{
    const CLayoutItem item = Sample();
    // XML allows a declaration only at the very start of a document, so a layout placed inside
    // another element needs the form without it. Apart from the declaration the two forms must
    // stay identical.
    QCOMPARE(item.Layout2Xml(),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + item.Layout2XmlWidthoutHeader());
    QVERIFY(item.Layout2XmlWidthoutHeader().startsWith(QLatin1String("<Layout Name = \"Lobby\"")));
}

void tst_Layouts::everyBuiltInLayoutRoundTripsThroughItsXml()
{
    CCustomLayout set;
    set.Initialize();
    for (const CLayoutItem &builtIn : set.Layouts()) {
        CLayoutItem read;
        // Neither the key nor the dwell time is in the XML. Reading leaves the key as it was but
        // sets the dwell time to 5 for the missing attribute, so the expected item is adjusted in
        // exactly these two fields.
        read.m_strLayoutKey = QStringLiteral("kept");
        QVERIFY(read.Xml2Layout(builtIn.Layout2Xml()));
        CLayoutItem expected = builtIn;
        expected.m_nDwellTime = 5;
        expected.m_strLayoutKey = QStringLiteral("kept");
        QCOMPARE(Describe(read), Describe(expected));
    }
}

void tst_Layouts::namesRoundTripUnchanged_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ampersand") << QStringLiteral("Gate & Yard");
    QTest::newRow("double quote") << QStringLiteral("The \"north\" side");
    // This name would be altered if the writer inserted it and then went on filling numbered
    // markers in the same text with further arg() calls.
    QTest::newRow("placeholder") << QStringLiteral("%2 floor %1");
    QTest::newRow("angle brackets") << QStringLiteral("<b>lobby</b>");
    QTest::newRow("apostrophe") << QStringLiteral("Operator's own");
    QTest::newRow("entity text") << QStringLiteral("&amp; stays text");
    // XML parsers turn a literal tab or line break inside an attribute into a blank, so these
    // characters survive only if they are written as character references.
    QTest::newRow("tab and line break") << QStringLiteral("two\tparts\non two lines\r\n");
    QTest::newRow("non-latin") << QStringLiteral("로비 1층 カメラ");
    // QString compares a null and an empty string as equal, so either result passes.
    QTest::newRow("empty") << QString();
}

void tst_Layouts::namesRoundTripUnchanged()
{
    QFETCH(QString, name);
    CLayoutItem item = Sample();
    item.m_strName = name;
    CLayoutItem read;
    QVERIFY(read.Xml2Layout(item.Layout2Xml()));
    QCOMPARE(read.m_strName, name);
    QCOMPARE(EdgesOf(read.m_mapViews), EdgesOf(item.m_mapViews));
}

// A second, independent parser reads what is written: the built-ins and names that need escapes.
void tst_Layouts::writtenXmlIsWellFormedForXmllint()
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        // Without the external program the test is skipped on an ordinary machine but fails where
        // CI is "true", so the check cannot drop out there unnoticed.
        if (qgetenv("CI") == "true")
            QFAIL("xmllint is missing (package libxml2-utils)");
        QSKIP("xmllint is missing (package libxml2-utils)");
    }
    QStringList texts;
    CCustomLayout set;
    set.Initialize();
    for (const CLayoutItem &item : set.Layouts())
        texts << item.Layout2Xml();
    CLayoutItem odd = Sample();
    // The character \x01 is not allowed in XML 1.0, not even as a reference, so the writer may not
    // pass it on. The blank after it ends the hex escape; without the blank the "e" of "end" would
    // be read as another hex digit.
    odd.m_strName = QStringLiteral("a & b \"c\" <d> \t\r\n%1 \x01 end");
    texts << odd.Layout2Xml();

    for (const QString &text : qAsConst(texts)) {
        QProcess lint;
        lint.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("-")});
        QVERIFY(lint.waitForStarted());
        lint.write(text.toUtf8());
        // The argument "-" makes xmllint read standard input, and closing the channel tells it
        // that the text is complete. Otherwise it would wait for more and never finish.
        lint.closeWriteChannel();
        QVERIFY(lint.waitForFinished());
        QVERIFY2(lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0,
                 qPrintable(QString::fromUtf8(lint.readAllStandardError()) + text));
    }
}

void tst_Layouts::fractionalRectanglesAreWrittenTruncatedTowardZero()
{
    CLayoutItem item;
    // The values are cut, not rounded or floored: 1.9 becomes 1, -1.9 becomes -1, and -0.5 becomes
    // 0 without a minus sign.
    item.m_mapViews.insert(0, QRectF(1.9, -1.9, 2.5, -0.5));
    // 1e12 does not fit an int, and converting it directly is undefined in C++, so the writer has
    // to clamp to the ends of the int range and turn NaN into 0. The key 4 also shows that Index
    // is the key in the map, not a running count.
    item.m_mapViews.insert(4, QRectF(1e12, -1e12, qQNaN(), 0));
    const QString xml = item.Layout2XmlWidthoutHeader();
    QVERIFY2(xml.contains(QLatin1String("<View Index = \"0\" Rect = \"1, -1, 2, 0\"/>")), qPrintable(xml));
    QVERIFY2(xml.contains(QLatin1String("<View Index = \"4\" Rect = \"2147483647, -2147483648, 0, 0\"/>")),
             qPrintable(xml));
}

void tst_Layouts::viewsAreNumberedByChildPosition()
{
    CLayoutItem item;
    // A view's number is its position among all child nodes, and its Index attribute is ignored.
    // The XML comment is child 0, so the two views become 1 and 2 although they claim 7 and 0.
    QVERIFY(item.Xml2Layout(QStringLiteral("<Layout Name = \"L\" ViewLayout = \"7\" NumberOfView = \"2\">"
                                           "<!-- drawn by hand -->"
                                           "<View Index = \"7\" Rect = \"0, 0, 1, 1\"/>"
                                           "<View Index = \"0\" Rect = \"1, 0, 1, 1\"/>"
                                           "</Layout>")));
    QCOMPARE(item.m_mapViews.keys(), (QList<int> {1, 2}));
    QCOMPARE(item.m_mapViews.value(1), QRectF(0, 0, 1, 1));
    // ReorderIndex() closes the gap and keeps the order, so 1 and 2 become 0 and 1.
    item.ReorderIndex();
    QCOMPARE(item.m_mapViews.keys(), (QList<int> {0, 1}));
    QCOMPARE(item.m_mapViews.value(0), QRectF(0, 0, 1, 1));
    QCOMPARE(item.m_mapViews.value(1), QRectF(1, 0, 1, 1));

    // Reading into an item that already has views 0 and 1 leaves only the new view 0: Xml2Layout()
    // does not merge with what was there.
    QVERIFY(item.Xml2Layout(QStringLiteral("<Layout><View Index = \"7\" Rect = \"3, 3, 1, 1\"/></Layout>")));
    QCOMPARE(item.m_mapViews.keys(), (QList<int> {0}));
    QCOMPARE(item.m_nDwellTime, 5);
}

void tst_Layouts::malformedViewsAreSkippedAndNumbersReadAsZero()
{
    CLayoutItem item;
    QVERIFY(item.Xml2Layout(QStringLiteral("<Layout Name = \"M\" ViewLayout = \"x12\" NumberOfView = \"-3\" RowCount "
                                           "= \" 4 \" DwellTime = \"30\">"
                                           "<View Rect = \"1, 2, 3\"/>"
                                           "<View Rect = \"1,,2,3\"/>"
                                           "<View Rect = \"1.5, 2, 3, 4\"/>"
                                           "<Other Rect = \"1, 1, 1, 1\"/>"
                                           "<View/>"
                                           "<View Rect = \" 2 ,3, 4 , 5 \"/>"
                                           "</Layout>")));
    // "x12" is no number and "-3" does not fit an unsigned count, so both read as 0. The blanks
    // around " 4 " are ignored, and the absent ColCount gives 0.
    QCOMPARE(item.m_nViewLayout, 0);
    QCOMPARE(item.m_nNumberOfView, quint64(0));
    QCOMPARE(item.m_nRowCount, 4);
    QCOMPARE(item.m_nColCount, 0);
    QCOMPARE(item.m_nDwellTime, 30);
    // Skipped children still use up their position. Child 0 has three numbers instead of four,
    // child 3 is not a View and child 4 has no Rect, which leaves 1, 2 and 5.
    QCOMPARE(item.m_mapViews.keys(), (QList<int> {1, 2, 5}));
    // With four parts present the view is kept, and a part that is not a whole number reads as 0:
    // the empty part in "1,,2,3" and the "1.5" in the next view.
    QCOMPARE(item.m_mapViews.value(1), QRectF(1, 0, 2, 3));
    QCOMPARE(item.m_mapViews.value(2), QRectF(0, 2, 3, 4));
    QCOMPARE(item.m_mapViews.value(5), QRectF(2, 3, 4, 5));
}

// Reading is all or nothing: a refused text leaves every field as it was, views included, and the
// warning says why.
void tst_Layouts::malformedLayoutXmlIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty text") << QString() << QStringLiteral("layout XML refused: ");
    QTest::newRow("not XML") << QStringLiteral("VIEW 2X2") << QStringLiteral("layout XML refused: ");
    // The nine characters cut off are exactly the closing tag, so everything before it is intact
    // and the missing end alone must cause the refusal.
    QTest::newRow("cut short") << CLayoutItem(g_BuiltInViewMatrix[1]).Layout2Xml().chopped(9)
                               << QStringLiteral("layout XML refused: ");
    QTest::newRow("other element") << QStringLiteral("<Favorite Name = \"x\"><View Rect = \"0, 0, 1, 1\"/></Favorite>")
                                   << QStringLiteral("layout XML refused: the element is <Favorite>, not <Layout>");
    QTest::newRow("no views") << QStringLiteral("<Layout Name = \"Empty\" ViewLayout = \"4\" RowCount = \"3\"/>")
                              << QStringLiteral("layout XML refused: layout \"Empty\" (4) has no views");
    // The blanks alone reach the limit and the tags push the text over it. The XML is well formed
    // and has a view, so its length is the only ground for refusing it.
    QTest::newRow("too long") << QStringLiteral("<Layout>") + QString(CLayoutItem::MaxLayoutXmlLength, QLatin1Char(' '))
            + QStringLiteral("<View Rect = \"0, 0, 1, 1\"/></Layout>")
                              << QStringLiteral("layout XML refused: ");
}

void tst_Layouts::malformedLayoutXmlIsRefusedAndChangesNothing()
{
    QFETCH(QString, xml);
    QFETCH(QString, reason);
    CLayoutItem item = Sample();
    const QString before = Describe(item);
    // The reasons contain parentheses, which a regular expression would take as a group, so they
    // are escaped. The caret ties the reason to the start of the message, and what follows it may
    // vary.
    const QRegularExpression warning(QLatin1Char('^') + QRegularExpression::escape(reason));
    QTest::ignoreMessage(QtWarningMsg, warning);
    QVERIFY(!item.Xml2Layout(xml));
    QCOMPARE(Describe(item), before);

    // ignoreMessage() accounts for one message and has to come before the call that logs it; a
    // message that never arrives fails the test. The constructor logs its own warning, hence the
    // second registration. An item constructed from refused text equals a default item.
    QTest::ignoreMessage(QtWarningMsg, warning);
    const CLayoutItem constructed(xml);
    QCOMPARE(Describe(constructed), Describe(CLayoutItem()));
}

void tst_Layouts::xmlDom2LayoutKeepsViewsThatNoViewReplaces()
{
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<Favorite><Layout Name = \"Seq\" ViewLayout = \"2\" DwellTime = \"15\">"
                                               "<View Index = \"0\" Rect = \"5, 5, 1, 1\"/>"
                                               "</Layout><Panel/></Favorite>")));
    // XmlDom2Layout() merges into the item, unlike Xml2Layout(): the view read as number 0
    // replaces the sample's view 0, while view 1 has no counterpart in the element and stays.
    CLayoutItem item = Sample();
    QVERIFY(item.XmlDom2Layout(document.documentElement().firstChild()));
    QCOMPARE(item.m_strName, QStringLiteral("Seq"));
    QCOMPARE(item.m_nDwellTime, 15);
    QCOMPARE(item.m_mapViews.value(0), QRectF(5, 5, 1, 1));
    QCOMPARE(item.m_mapViews.value(1), Sample().m_mapViews.value(1));

    const QString before = Describe(item);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^layout element refused: .*<Panel>")));
    // The last child is the Panel element, and the default QDomNode below is a null node. Both are
    // refused, each with a warning of its own, and the item must come through both calls
    // unchanged.
    QVERIFY(!item.XmlDom2Layout(document.documentElement().lastChild()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^layout element refused: no document")));
    QVERIFY(!item.XmlDom2Layout(QDomNode()));
    QCOMPARE(Describe(item), before);
}

// A record whose byte count is not a multiple of four would otherwise have its last view read from
// beyond the array; a name that fills all sixteen characters has no terminator to stop at.
void tst_Layouts::setViewInfoReadsOnlyWholeViewsInsideTheArray()
{
    // Two views of four edges each, eight bytes in all, but the entry states a size of 6. Since 6
    // / 4 = 1, only the first view may be taken.
    const int8_t rects[] = {0, 0, 1, 1, 1, 0, 2, 1};
    _DISP_VIEW_MATRIX_INFO entry = {"", 42, 2, rects, 6, 1, 2};
    memcpy(entry.szName, "SIXTEEN-LETTERS!", 16);
    CLayoutItem item = Sample();
    item.SetViewInfo(entry);
    QCOMPARE(item.m_strName, QStringLiteral("SIXTEEN-LETTERS!"));
    QCOMPARE(item.m_mapViews.size(), 1);
    // SetViewInfo() keeps the dwell time of the item it fills, while the index and key of the
    // earlier layout are reset.
    QCOMPARE(item.m_nDwellTime, Sample().m_nDwellTime);
    QCOMPARE(item.m_nLayoutIndex, 0);
    QVERIFY(item.m_strLayoutKey.isNull());

    // A null pointer counts as no views even though the size claims two, and the view from the
    // call before must not remain.
    entry.pRect = nullptr;
    entry.nRectSize = 8;
    item.SetViewInfo(entry);
    QVERIFY(item.m_mapViews.isEmpty());

    // Assigning a table entry gives the dwell time of a default item, whereas SetViewInfo() above
    // kept the one already set.
    item = g_BuiltInViewMatrix[0];
    QCOMPARE(item.m_nDwellTime, CLayoutItem().m_nDwellTime);
    QCOMPARE(item.m_strName, QStringLiteral("VIEW 1X1"));
}

void tst_Layouts::addLayoutPicksTheLowestFreeId_data()
{
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<int>("expected");
    // The search begins at 1, so the built-in ids from 10000 up do not push the result higher.
    // With 1 and 3 taken it returns the gap at 2, not the number after the highest.
    QTest::newRow("built-ins alone") << QList<int> {} << 1;
    QTest::newRow("1, 2, 3") << QList<int> {1, 2, 3} << 4;
    QTest::newRow("1, 3") << QList<int> {1, 3} << 2;
    // A panel's temporary layout -1 must not stop the search at 1 and overwrite layout 1.
    QTest::newRow("-1, 0, 1") << QList<int> {-1, 0, 1} << 2;
}

void tst_Layouts::addLayoutPicksTheLowestFreeId()
{
    QFETCH(QList<int>, taken);
    QFETCH(int, expected);
    CCustomLayout set;
    set.Initialize();
    CLayoutItem other = Sample();
    other.m_strName = QStringLiteral("taken");
    for (int id : taken)
        set.SetLayout(id, other);

    // FindViewLayout() reports an id without reserving it. AddLayout() arrives at the same one
    // because nothing is stored in between, and it also writes that id into the caller's item,
    // replacing the sample's 3.
    QCOMPARE(set.FindViewLayout(), expected);
    CLayoutItem item = Sample();
    QCOMPARE(set.AddLayout(item), expected);
    QCOMPARE(item.m_nViewLayout, expected);
    CLayoutItem stored;
    QVERIFY(set.GetLayout(expected, stored));
    QCOMPARE(Describe(stored), Describe(item));
    // One entry more than before shows that the new layout did not land on an existing one.
    QCOMPARE(set.Count(), 17 + taken.size() + 1);
}

// When every id from 1 to 9999 is taken the next id would be 10000, and the new layout would
// replace "VIEW 1X1"; the set refuses instead.
void tst_Layouts::fullSetRefusesANewLayoutAndKeepsView1x1()
{
    CCustomLayout set;
    set.Initialize();
    CLayoutItem own = Sample();
    for (int id = 1; id <= 9999; ++id)
        set.SetLayout(id, own);
    QCOMPARE(set.Count(), 9999 + 17);

    QCOMPARE(set.FindViewLayout(), CCustomLayout::NoFreeLayoutId);
    CLayoutItem item = Sample();
    // The 77 is a marker: a refused AddLayout() must neither assign an id to the caller's item nor
    // file it under the value that signals failure.
    item.m_nViewLayout = 77;
    QCOMPARE(set.AddLayout(item), CCustomLayout::NoFreeLayoutId);
    QCOMPARE(item.m_nViewLayout, 77);
    QCOMPARE(set.Count(), 9999 + 17);
    QVERIFY(!set.Contains(CCustomLayout::NoFreeLayoutId));
    CLayoutItem view1x1;
    QVERIFY(set.GetLayout(10000, view1x1));
    QCOMPARE(Describe(view1x1), Describe(CLayoutItem(g_BuiltInViewMatrix[0])));

    // Removing one layout from the middle makes room again, and the next AddLayout() finds exactly
    // that id.
    set.DeleteLayout(4711);
    QCOMPARE(set.AddLayout(item), 4711);
}

void tst_Layouts::getLayoutByKeyFindsTheLowestIdWithThatKey()
{
    CCustomLayout set;
    set.Initialize();
    CLayoutItem item;
    // The built-in layouts have no key, so a null string matches all of them, and the one with the
    // lowest id, 10000, is returned.
    QVERIFY(set.GetLayout(QString(), item));
    QCOMPARE(item.m_strName, QStringLiteral("VIEW 1X1"));

    CLayoutItem own = Sample();
    // Both layouts carry the same key, and the one with the higher id goes in first. A search that
    // followed insertion order would return 9 instead of 5.
    set.SetLayout(9, own);
    own.m_strName = QStringLiteral("second");
    set.SetLayout(5, own);
    QVERIFY(set.GetLayout(Sample().m_strLayoutKey, item));
    QCOMPARE(item.m_strName, QStringLiteral("second"));

    const QString before = Describe(item);
    QVERIFY(!set.GetLayout(QStringLiteral("{no-such-key}"), item));
    QCOMPARE(Describe(item), before);
}

void tst_Layouts::lookupsOfAbsentIdsChangeNothing()
{
    CCustomLayout set;
    set.Initialize();
    CLayoutItem item = Sample();
    // Id 1 is not a built-in one. A failed lookup returns false and does not write to the output,
    // so a caller can prepare a fallback value in it.
    QVERIFY(!set.GetLayout(1, item));
    QCOMPARE(Describe(item), Describe(Sample()));
    QString xml = QStringLiteral("untouched");
    QVERIFY(!set.GetLayoutXml(1, xml));
    QCOMPARE(xml, QStringLiteral("untouched"));
    // Deleting an absent id does nothing, so the count drops only with the second call, which
    // removes the last built-in layout.
    set.DeleteLayout(1);
    QCOMPARE(set.Count(), 17);
    set.DeleteLayout(10016);
    QCOMPARE(set.Count(), 16);
    set.Release();
    QCOMPARE(set.Count(), 0);
}

void tst_Layouts::setCustomLayoutFilesRowsUnderTheirViewLayoutId()
{
    const QString xml = Sample().Layout2Xml(); // says ViewLayout 3
    // Exactly one warning is expected, from the row with "<broken". It is registered here because
    // the constructor already reads the rows.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^layout XML refused: ")));
    // The id of the row decides the place, so the first text goes under 20 although it says 3. The
    // third row has the same id and replaces it, and the null pointer adds nothing.
    const CCustomLayout set({Row(20, 1, QStringLiteral("{a}"), xml),
                             Row(21, 2, QStringLiteral("{b}"), QStringLiteral("<broken")),
                             Row(20, 3, QStringLiteral("{c}"), CLayoutItem(g_BuiltInViewMatrix[1]).Layout2Xml()),
                             QSharedPointer<tagLayoutStruct>()});
    QCOMPARE(set.Layouts().keys(), (QList<int> {20, 21}));

    CLayoutItem item;
    QVERIFY(set.GetLayout(20, item));
    QCOMPARE(item.m_strName, QStringLiteral("VIEW 2X2"));
    // The item keeps the id from its XML, 10001, although it is filed under 20. Its index and key
    // come from the row, since the XML has neither.
    QCOMPARE(item.m_nViewLayout, 10001);
    QCOMPARE(item.m_nLayoutIndex, 3);
    QCOMPARE(item.m_strLayoutKey, QStringLiteral("{c}"));

    QVERIFY(set.GetLayout(21, item));
    // A row whose XML is refused still gets its place in the set, as a default item with the index
    // and key of that row.
    CLayoutItem expected;
    expected.m_nLayoutIndex = 2;
    expected.m_strLayoutKey = QStringLiteral("{b}");
    QCOMPARE(Describe(item), Describe(expected));
}

void tst_Layouts::setLayoutKeepsTheItemsOwnId()
{
    CCustomLayout set;
    CLayoutItem item = Sample();
    // The id passed to SetLayout() is only the key in the set. The item is stored as it is, with
    // its own 3, whereas AddLayout() writes the chosen id into the item.
    set.SetLayout(-1, item);
    CLayoutItem stored;
    QVERIFY(set.GetLayout(-1, stored));
    QCOMPARE(stored.m_nViewLayout, 3);
    QCOMPARE(Describe(stored), Describe(item));
}

// A core application is enough here, because QRectF and the XML classes work without Qt GUI.
QTEST_GUILESS_MAIN(tst_Layouts)
#include "tst_layouts.moc"
