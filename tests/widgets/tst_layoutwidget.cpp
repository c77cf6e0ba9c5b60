/*
 * Checks how LayoutWidget divides numbered cells into pages and keeps page, selection and layout
 * in step, then who deletes the cells. Cells count from 0 and pages from 1: the page is the
 * selected cell divided by the views per page, plus one. Changing the layout therefore opens the
 * page that holds the selection. A double click goes to the single view and a second one goes
 * back.
 */
#include "Widgets/LayoutWidget.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Asks isHidden and not isVisible, because a child of a grid that was never shown is not visible
// even when the grid has placed it. The map runs in key order, so the result is ascending and can
// be compared with range().
QList<int> visibleCells(LayoutWidget &grid)
{
    QList<int> cells;
    const QMap<int, QWidget *> map = grid.GetWidgets();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (!it.value()->isHidden())
            cells << it.key();
    return cells;
}

// Both ends are included; an empty list comes back if from is greater than to.
QList<int> range(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

// The 3 x 3 built-in division, whatever its id: the first built-in of nine views.
int threeByThree(LayoutWidget &grid)
{
    for (int id = 10000; id <= 10016; ++id)
        if (grid.GetViewCount(id) == 9)
            return id;
    return -1;
}

int twoByTwo(LayoutWidget &grid)
{
    for (int id = 10000; id <= 10016; ++id)
        if (grid.GetViewCount(id) == 4)
            return id;
    return -1;
}

} // namespace

class TestLayoutWidget : public QObject
{
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void selectionIsClamped();
    void setCurPage();
    void zoomToggle();
    void zoomFromSingleViewChangesNothing();
    void clickOutsideKeepsSelection();
    void setWidgetOutsideRangeKeepsWidget();
    void layoutWithoutViewsIsRefused();
    void destructorDeletesUnplacedCells();
};

void TestLayoutWidget::paging_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("visible");
    // 20 / 9 = 2, so page 3, which starts at cell 2 * 9 = 18. In the next row 63 / 9 = 7 gives
    // page 8, where 63 is the only cell left.
    QTest::newRow("channel 20 of 64 on 3 x 3") << 20 << 3 << 18 << range(18, 26);
    QTest::newRow("last page not full") << 63 << 8 << 63 << QList<int> {63};
    QTest::newRow("first page") << 0 << 1 << 0 << range(0, 8);
}

void TestLayoutWidget::paging()
{
    QFETCH(int, selected);
    QFETCH(int, page);
    QFETCH(int, start);
    QFETCH(QList<int>, visible);
    LayoutWidget grid(64);
    grid.resize(400, 400);
    grid.show();
    const int id = threeByThree(grid);
    QVERIFY(id > 0);
    // Selected before the layout is set, so that the layout change itself has to find the page.
    grid.SetSelect(selected);
    grid.SetViewLayout(id);
    QCOMPARE(grid.GetCurPage(), page);
    QCOMPARE(visibleCells(grid), visible);
    QCOMPARE(visibleCells(grid).first(), start);
}

void TestLayoutWidget::selectionIsClamped()
{
    LayoutWidget grid(64);
    QSignalSpy spy(&grid, &LayoutWidget::sigChannelSelect);
    // The new value is compared with the current selection before it is clamped. That is why
    // asking for 70 again signals again, while asking for 63 stays silent.
    grid.SetSelect(70);
    QCOMPARE(grid.GetSelect(), 63);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.last().at(0).toInt(), 63);
    grid.SetSelect(70); // 70 differs from 63: emitted again
    QCOMPARE(spy.size(), 2);
    grid.SetSelect(63);
    QCOMPARE(spy.size(), 2);
}

void TestLayoutWidget::setCurPage()
{
    LayoutWidget grid(64);
    grid.SetViewLayout(twoByTwo(grid));
    const int page = grid.GetCurPage();
    // Pages start at 1, so 0 is refused and the page stays.
    grid.SetCurPage(0);
    QCOMPARE(grid.GetCurPage(), page);
    // Going to a page also moves the selection to its first cell: (2 - 1) * 4 = 4.
    grid.SetCurPage(2);
    QCOMPARE(grid.GetSelect(), 4);
    QCOMPARE(grid.GetCurPage(), 2);
}

void TestLayoutWidget::zoomToggle()
{
    LayoutWidget grid(64);
    grid.resize(400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy spy(&grid, &LayoutWidget::sigUpdatePage);
    // This layout has 16 views and 10000 has one. Neither this call nor SetSelect emits
    // sigUpdatePage: the spy is already listening and counts just the double click.
    grid.SetViewLayout(10003);
    grid.SetSelect(5);
    // The click lands on the last pixel of the grid, yet cell 5 is zoomed: the selection decides,
    // and this click does not change it. With one view per page, cell 5 is on page 5 / 1 + 1 = 6.
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, QPoint(399, 399));
    QCOMPARE(grid.GetViewLayout(), 10000);
    QCOMPARE(grid.GetCurPage(), 6);
    QCOMPARE(spy.size(), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(spy.last(), (QVariantList {10000, 6, true}));
    QCOMPARE(visibleCells(grid), QList<int> {5});
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, QPoint(399, 399));
    QCOMPARE(grid.GetViewLayout(), 10003);
    QCOMPARE(grid.GetCurPage(), 1);
    QCOMPARE(spy.last(), (QVariantList {10003, 1, true}));
    QCOMPARE(visibleCells(grid), range(0, 15));
}

void TestLayoutWidget::zoomFromSingleViewChangesNothing()
{
    LayoutWidget grid(64);
    grid.SetViewLayout(10000);
    // The previous layout is now the single view itself. A double click then changes neither the
    // layout nor the zoom flag, and no signal goes out.
    grid.SetViewLayout(10003);
    QCOMPARE(grid.GetOldViewLayout(), 10000);
    QSignalSpy spy(&grid, &LayoutWidget::sigUpdatePage);
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(grid.GetViewLayout(), 10003);
    QVERIFY(!grid.isDblClicked());
    QCOMPARE(spy.size(), 0);
}

void TestLayoutWidget::clickOutsideKeepsSelection()
{
    LayoutWidget grid(64);
    grid.resize(400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetViewLayout(10003);
    grid.SetSelect(3);
    QCOMPARE(grid.GetChannel(QPoint(-5, -5)), -1);
    // The -1 that GetChannel gives for a point outside must not end up as the selection.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(grid.GetSelect(), 3);
    // Taken from the cell's own geometry, so the test does not depend on spacing or margins.
    const QPoint inCell1 = grid.GetWidget(1)->geometry().center();
    QTest::mouseClick(&grid, Qt::LeftButton, {}, inCell1);
    QCOMPARE(grid.GetSelect(), 1);
}

void TestLayoutWidget::setWidgetOutsideRangeKeepsWidget()
{
    // Valid cells are 0 to 3, so 4 and -1 lie just outside on either side.
    LayoutWidget grid(4);
    QPointer<QWidget> stranger(new QWidget);
    grid.SetWidget(4, stranger);
    grid.SetWidget(-1, stranger);
    // A refused widget is not deleted and still belongs to the caller.
    QVERIFY(stranger);
    QVERIFY(!grid.GetWidget(4));
    QPointer<QWidget> old(grid.GetWidget(0));
    grid.SetWidget(0, stranger);
    // No event loop runs in between, so the replaced cell has to be deleted at once and not by
    // deleteLater().
    QVERIFY(!old);
    QCOMPARE(grid.GetWidget(0), stranger.data());
}

// A layout without views made the page arithmetic divide by zero.
void TestLayoutWidget::layoutWithoutViewsIsRefused()
{
    LayoutWidget grid(64);
    CCustomLayout layouts;
    grid.GetCustomLayout(layouts);
    CLayoutItem empty;
    empty.m_nViewLayout = 7;
    empty.m_nNumberOfView = 0;
    layouts.SetLayout(7, empty);
    // The set is read, extended by id 7 and written back, so the grid knows the id and the refusal
    // can only come from its view count.
    grid.SetCustomLayout(layouts);
    grid.SetViewLayout(10003);
    grid.SetSelect(20);
    grid.SetViewLayout(7);
    // Still the state of layout 10003: 20 / 16 + 1 = 2, showing cells 16 to 31.
    QCOMPARE(grid.GetCurPage(), 2);
    QCOMPARE(visibleCells(grid), range(16, 31));
}

// Cells of pages never shown had no parent and outlived the grid.
void TestLayoutWidget::destructorDeletesUnplacedCells()
{
    QList<QPointer<QWidget>> cells;
    {
        LayoutWidget grid(64);
        grid.SetViewLayout(10003);
        for (QWidget *w : grid.GetWidgets())
            cells << QPointer<QWidget>(w);
        // Cell 63 is not on the first page and has no parent, so Qt's parent and child deletion
        // would not reach it; the grid has to delete it itself.
        QVERIFY(!cells.last()->parentWidget());
    }
    for (const QPointer<QWidget> &cell : cells)
        QVERIFY(!cell);
}

QTEST_MAIN(TestLayoutWidget)
#include "tst_layoutwidget.moc"
