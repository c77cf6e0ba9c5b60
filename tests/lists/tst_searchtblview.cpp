// The search result table in a harness window, offscreen: the page limit and duplicate rules,
// column weights, time texts, the play icon and double-click, and the CSV lines with their safe
// form.
#include "Config/GlobalConfig.h"
#include "Lists/SearchTblView.h"
#include "SkinLoader.h"
#include "Widgets/WidgetSkin.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_SearchTblView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void searchPagesHoldNineRows();
    void duplicates();
    void logColumnsShareTheWidth();
    void timeTexts();
    void playIconPressAndRelease();
    void doubleClickGivesTheTimeOnlyInSearchModes();
    void csvLines();
    void csvSafeForm_data();
    void csvSafeForm();

private:
    // Owns a view and its model, neither of which has a parent. Members are destroyed in reverse
    // order, so the model goes before the view.
    struct Table
    {
        std::unique_ptr<QSearchTblView> view;
        std::unique_ptr<QCommonTblListModel> model;
    };
    Table table(int mode, int columns, int width = 600);
    EventSearchData event(int i) const;

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // An afternoon time, so that the 12-hour and 24-hour texts differ: 13:45 against PM 01:45.
    const QDateTime m_start = QDateTime(QDate(2017, 3, 2), QTime(13, 45, 10), Qt::UTC);
};

void tst_SearchTblView::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    QLocale::setDefault(QLocale::c());
}

// Builds a shown table for one view mode. The view is null when its window was not exposed, so a
// test must check it before use.
tst_SearchTblView::Table tst_SearchTblView::table(int mode, int columns, int width)
{
    Table t;
    t.view = std::make_unique<QSearchTblView>(nullptr, m_skin, false, mode);
    t.view->setDatetimeAppStringFormat(SYSTEM_DATE_FORMAT(0), SYSTEM_TIME_FORMAT(1));
    t.model = std::make_unique<QCommonTblListModel>(nullptr, columns, mode, m_skin);
    t.view->changeViewMode(mode, t.model.get());
    t.view->resize(width, 400);
    t.view->show();
    if (!QTest::qWaitForWindowExposed(t.view.get()))
        t.view.reset();
    return t;
}

// Makes hits that differ by i in two numbers, the device name and the second: event(4) is "cam 4"
// at 13:45:14. The same i gives an equal hit.
EventSearchData tst_SearchTblView::event(int i) const
{
    return EventSearchData {3, i, i, QStringLiteral("cam %1").arg(i), QStringLiteral("Motion"), m_start.addSecs(i)};
}

void tst_SearchTblView::searchPagesHoldNineRows()
{
    Table hits = table(3, 3);
    QVERIFY(hits.view);
    // Ten hits are offered and the row count tells how many went in: the tenth is dropped, and
    // "cam 8" stays the last row.
    for (int i = 0; i < 10; ++i)
        hits.view->InsertItem(-1, event(i));
    QCOMPARE(hits.view->getRowCount(), 9);
    QCOMPARE(hits.model->index(8, 2).data().toString(), QStringLiteral("cam 8"));

    // The limit of nine does not hold for the log table of mode 9, which takes all ten entries.
    Table log = table(9, 5);
    QVERIFY(log.view);
    for (int i = 0; i < 10; ++i) {
        ActiveTblLogData entry;
        entry.dtTime = m_start;
        entry.nSequence = i;
        entry.strLog = QStringLiteral("Login");
        QVERIFY(log.view->InsertItem(-1, entry));
    }
    QCOMPARE(log.view->getRowCount(), 10);
    log.view->clearList();
    QCOMPARE(log.view->getRowCount(), 0);
}

void tst_SearchTblView::duplicates()
{
    Table events = table(3, 3);
    QVERIFY(events.view);
    // In mode 3 the same event may stand twice, while the bookmark table below refuses a repeated
    // mark and returns false.
    events.view->InsertItem(-1, event(1));
    events.view->InsertItem(-1, event(1));
    QCOMPARE(events.view->getRowCount(), 2);

    Table marks = table(2, 3);
    QVERIFY(marks.view);
    const BookmarkSearchData mark {2, 0, 5, QStringLiteral("door"), 1, m_start};
    QVERIFY(marks.view->InsertItem(-1, mark));
    QVERIFY(!marks.view->InsertItem(-1, mark));
    QCOMPARE(marks.view->getRowCount(), 1);
}

void tst_SearchTblView::logColumnsShareTheWidth()
{
    Table log = table(9, 5, 801);
    QVERIFY(log.view);
    // A visible scroll bar would take width from the columns and spoil the sums below.
    QVERIFY(!log.view->verticalScrollBar()->isVisible());
    // 20 x 801 / 100 each; the header stretches the last section over the one pixel left.
    for (int column = 0; column < 4; ++column)
        QCOMPARE(log.view->columnWidth(column), 160);
    QCOMPARE(log.view->columnWidth(4), 161);
    // The same width again is not computed again.
    log.view->setColumnWidth(2, 40);
    // The 40 set by hand serves as a marker: it stays when the widths are not computed and would
    // turn back to 160 if they were.
    log.view->columnWidthResize();
    QCOMPARE(log.view->columnWidth(2), 40);
    // Weights passed in are applied even though the table's width has not changed: 20 x 801 / 100
    // gives 160 again.
    log.view->columnWidthResize({20, 20, 20, 20, 20});
    QCOMPARE(log.view->columnWidth(2), 160);
    log.view->setColumnWidth(2, 40);
    log.view->columnWidthResize({20, 20}); // fewer weights than columns: nothing
    QCOMPARE(log.view->columnWidth(2), 40);
}

void tst_SearchTblView::timeTexts()
{
    Table hits = table(3, 3);
    QVERIFY(hits.view);
    hits.view->InsertItem(-1, event(0));
    QCOMPARE(hits.model->index(0, 0).data().toString(), QStringLiteral("2017-03-02  13:45:10"));
    // New formats reach only rows inserted afterwards. Row 0 keeps the text it got on insertion,
    // as the last check shows.
    hits.view->setDatetimeAppStringFormat(SYSTEM_DATE_FORMAT(1), SYSTEM_TIME_FORMAT(0));
    hits.view->InsertItem(-1, event(1));
    QCOMPARE(hits.model->index(1, 0).data().toString(), QStringLiteral("02-03-2017  PM 01:45:11"));
    QCOMPARE(hits.model->index(0, 0).data().toString(), QStringLiteral("2017-03-02  13:45:10"));
}

void tst_SearchTblView::playIconPressAndRelease()
{
    Table hits = table(3, 3);
    QVERIFY(hits.view);
    hits.view->InsertItem(-1, event(0));
    hits.view->InsertItem(-1, event(1));
    QSignalSpy times(hits.view.get(), &QSearchTblView::signalSearchTimeSet);
    const QModelIndex second = hits.model->index(1, 0);
    // The delegate works out the icon's place from a style option, so one is filled with the row's
    // rectangle and the view's font. The click then lands where the delegate itself puts the icon.
    QStyleOptionViewItem option;
    option.initFrom(hits.view->viewport());
    option.rect = hits.view->visualRect(second);
    option.font = hits.view->font();
    option.fontMetrics = QFontMetrics(option.font);
    const QRect icon = hits.view->searchDelegate()->playIconRect(option, second);
    QVERIFY(option.rect.contains(icon.center()));
    QWidget *viewport = hits.view->viewport();

    // The press marks the row through PressedRole. After the release on the icon there is exactly
    // one signal, with the second row's time, and the mark is gone.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, icon.center());
    QCOMPARE(second.data(QCommonTblListModel::PressedRole).toInt(), 1);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, icon.center());
    QCOMPARE(times.count(), 1);
    QCOMPARE(times.at(0).at(0).toDateTime(), m_start.addSecs(1));
    QCOMPARE(second.data(QCommonTblListModel::PressedRole).toInt(), 0);

    // Released beside the icon: nothing, and the pressed look goes.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, icon.center());
    // The release is 60 px to the right of the icon but at the same height.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(icon.right() + 60, icon.center().y()));
    QCOMPARE(times.count(), 1);
    QCOMPARE(second.data(QCommonTblListModel::PressedRole).toInt(), 0);
}

void tst_SearchTblView::doubleClickGivesTheTimeOnlyInSearchModes()
{
    Table hits = table(3, 3);
    QVERIFY(hits.view);
    hits.view->InsertItem(-1, event(4));
    QSignalSpy times(hits.view.get(), &QSearchTblView::signalSearchTimeSet);
    // The device column is used, so a double-click need not hit the time cell to give the row's
    // time.
    const QPoint cell = hits.view->visualRect(hits.model->index(0, 2)).center();
    QTest::mouseDClick(hits.view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCOMPARE(times.count(), 1);
    QCOMPARE(times.at(0).at(0).toDateTime(), m_start.addSecs(4));
    QTest::mouseDClick(hits.view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 300)); // no row there
    QCOMPARE(times.count(), 1);

    Table log = table(9, 5);
    QVERIFY(log.view);
    ActiveTblLogData entry;
    entry.dtTime = m_start;
    entry.nSequence = 1;
    QVERIFY(log.view->InsertItem(-1, entry));
    QSignalSpy logTimes(log.view.get(), &QSearchTblView::signalSearchTimeSet);
    // The click hits a real row, so the missing signal comes from the log mode and not from an
    // empty place.
    QTest::mouseDClick(log.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                       log.view->visualRect(log.model->index(0, 1)).center());
    QCOMPARE(logTimes.count(), 0);
}

void tst_SearchTblView::csvLines()
{
    Table hits = table(3, 3);
    QVERIFY(hits.view);
    hits.view->InsertItem(-1, event(7));
    // The first line holds the column titles. Each cell is followed by a comma, the last one too,
    // before the line break.
    QCOMPARE(
        hits.view->itemStringList(),
        QStringList({QStringLiteral("TIME,EVENT,DEVICE,\n"), QStringLiteral("2017-03-02  13:45:17,Motion,cam 7,\n")}));
    // A hidden column drops out of the title line and the rows alike, so the two stay aligned.
    hits.view->setColumnHidden(1, true);
    QCOMPARE(hits.view->itemStringList(),
             QStringList({QStringLiteral("TIME,DEVICE,\n"), QStringLiteral("2017-03-02  13:45:17,cam 7,\n")}));

    // Mode 42 has no column titles, so an empty table gives a bare line break.
    Table untitled = table(42, 3);
    QVERIFY(untitled.view);
    QCOMPARE(untitled.view->itemStringList(), QStringList({QStringLiteral("\n")}));
}

// Pairs a device name with the cell expected for it, including the comma that closes each cell.
void tst_SearchTblView::csvSafeForm_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "cam 1"
                           << "cam 1,";
    // A comma, a quote or a line break puts the cell in quotes, and quotes inside it are doubled.
    QTest::newRow("comma") << "hall, east"
                           << "\"hall, east\",";
    QTest::newRow("quote") << "the \"big\" door"
                           << "\"the \"\"big\"\" door\",";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\",";
    // A leading =, +, - or @ gets an apostrophe in front, so that a spreadsheet reads the cell as
    // text. The apostrophe stands inside the quotes when the cell also needs quoting, as here.
    QTest::newRow("formula") << "=HYPERLINK(\"x\")"
                             << "\"'=HYPERLINK(\"\"x\"\")\",";
    QTest::newRow("plus") << "+1"
                          << "'+1,";
    QTest::newRow("minus") << "-2"
                           << "'-2,";
    QTest::newRow("at") << "@sum"
                        << "'@sum,";
    // Leading white space does not hide a formula. The tab needs just the apostrophe, while the
    // carriage return in the next row also brings quotes.
    QTest::newRow("tab before a formula") << "\t=1+1"
                                          << "'\t=1+1,";
    QTest::newRow("carriage return before a formula") << "\r=1+1"
                                                      << "\"'\r=1+1\",";
}

void tst_SearchTblView::csvSafeForm()
{
    QFETCH(QString, device);
    QFETCH(QString, cell);
    Table hits = table(3, 3);
    QVERIFY(hits.view);
    EventSearchData hit = event(0);
    hit.strDevice = device;
    hits.view->InsertItem(-1, hit);
    const QStringList lines = hits.view->itemStringList();
    // One title line and one row: a line break inside the device name does not split the list
    // entry.
    QCOMPARE(lines.size(), 2);
    // The device is the last column, so the expected cell follows the fixed time and event.
    QCOMPARE(lines.at(1), QStringLiteral("2017-03-02  13:45:10,Motion,") + cell + QLatin1Char('\n'));
}

QTEST_MAIN(tst_SearchTblView)
#include "tst_searchtblview.moc"
