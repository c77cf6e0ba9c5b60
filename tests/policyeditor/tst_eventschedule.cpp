// The weekly schedule grid offscreen, on policy records of its own and a plain table standing in
// for the event table (a filter proxy over a model that keeps each row's policy under role 259).
#include "PolicyEditor/EventScheduleParts.h"
#include "PolicyEditor/EventScheduleTableView.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using UI::QEventScheduleTableView;

namespace {

// QList in Qt 5 has no count-and-value constructor, so the 24 equal flags are made in a QVector
// first. The result compares directly with a day's list in day_hours.
QList<bool> Hours(bool on)
{
    return QVector<bool>(24, on).toList();
}

// Counts through the view's model and not the schedule, so it tells what the grid shows. A full
// week gives 7 x 24 = 168; a cell without data for the role counts as off, because an invalid
// QVariant converts to false.
int OnCells(const QEventScheduleTableView &view)
{
    int on = 0;
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 24; ++column)
            on += view.model()->index(row, column).data(UI::kScheduleHourOnRole).toBool() ? 1 : 0;
    }
    return on;
}

} // namespace

// Each test gets a new view on a new schedule from init(), drives it by mouse events, header
// clicks or slots, then checks both sides: the grid through OnCells() and the record through
// day_hours. Rows and columns count from 0, while day_hours is keyed 1 (Monday) to 7 (Sunday), so
// row 2 is key 3.
class tst_EventSchedule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newPolicyShowsEveryHourAndAllSwitchesThemAll();
    void headerSwitchesItsHourOrDayForTheWholeWeek();
    void dragFlipsEachCellOnceAndBackWhenLeft();
    void otherSelectedPoliciesGetTheScheduleAtTheRelease();
    void withoutScheduleNothingChanges();
    void damagedScheduleIsFilledUpBeforeEditing();
    void onHoursPaintGreenAndOffHoursTheBackground();

private:
    QPoint cellCentre(int day, int hour) const;
    void mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton);

    QScopedPointer<QEventScheduleTableView> m_view;
    // The view edits this record in place through the pointer given to it. Declared after m_view,
    // it would be destroyed first, but cleanup() has dropped the view by then.
    tagEventPolicyScheduleStruct m_schedule;
};

void tst_EventSchedule::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    // The skin entry is shared by all tests through the container's singleton; the paint test
    // reads its background colour from here.
    VxSetupContainer::instance()->m_pSkinEntry = skin;
}

void tst_EventSchedule::init()
{
    m_schedule = tagEventPolicyScheduleStruct();
    m_view.reset(new QEventScheduleTableView());
    m_view->resize(1216, 282);
    m_view->show();
    // Cell positions come from the laid-out view, so the mouse helpers must not run before the
    // window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
    m_view->SetEventScheduleData(&m_schedule);
}

void tst_EventSchedule::cleanup()
{
    m_view.reset();
}

// The point is in viewport coordinates, which is what mouse() sends and what a grab of the
// viewport uses.
QPoint tst_EventSchedule::cellCentre(int day, int hour) const
{
    return m_view->visualRect(m_view->model()->index(day, hour)).center();
}

void tst_EventSchedule::mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    // Follows Qt's convention: a release no longer lists its button as held, and a move names no
    // changed button but still lists the held one. The move in a right-button drag therefore
    // differs from a left one only in this value.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, m_view->viewport()->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    // Delivered synchronously, so the schedule can be checked as soon as the helper returns.
    QApplication::sendEvent(m_view->viewport(), &event);
}

void tst_EventSchedule::newPolicyShowsEveryHourAndAllSwitchesThemAll()
{
    QCOMPARE(OnCells(*m_view), 168);
    QCOMPARE(m_view->model()->headerData(6, Qt::Vertical).toString(), QStringLiteral("SUN"));
    QCOMPARE(m_view->model()->headerData(23, Qt::Horizontal).toString(), QStringLiteral("23"));
    QVERIFY(m_view->cornerButton());
    QCOMPARE(m_view->cornerButton()->text(), QStringLiteral("ALL"));
    m_view->cornerButton()->click();
    QCOMPARE(OnCells(*m_view), 0);
    // value() inserts nothing for a missing day but returns an empty list, which would fail the
    // comparison with 24 flags.
    for (int day = 1; day <= 7; ++day)
        QCOMPARE(m_schedule.day_hours.value(day), Hours(false));
    m_view->cornerButton()->click();
    QCOMPARE(OnCells(*m_view), 168);
    QCOMPARE(m_schedule.day_hours.value(7), Hours(true));

    // One click on "SUN" 23 after all off: day key 7, flag 23.
    m_view->cornerButton()->click();
    mouse(QEvent::MouseButtonPress, cellCentre(6, 23));
    mouse(QEvent::MouseButtonRelease, cellCentre(6, 23));
    QCOMPARE(OnCells(*m_view), 1);
    QVERIFY(m_schedule.day_hours.value(7).at(23));
}

void tst_EventSchedule::headerSwitchesItsHourOrDayForTheWholeWeek()
{
    // One day off makes hour 5 mixed. The first click on its header has to switch it on for the
    // whole week, and only the second, on a uniform column, switches it off.
    m_schedule.day_hours[3][5] = false;
    m_view->SetEventScheduleData(&m_schedule);
    QHeaderView *hours = m_view->horizontalHeader();
    // A header receives its mouse events on its viewport; 10 pixels past the section's left edge
    // lies inside hour 5.
    QTest::mouseClick(hours->viewport(), Qt::LeftButton, {}, QPoint(hours->sectionViewportPosition(5) + 10, 10));
    for (int day = 1; day <= 7; ++day)
        QVERIFY(m_schedule.day_hours[day][5]);
    QTest::mouseClick(hours->viewport(), Qt::LeftButton, {}, QPoint(hours->sectionViewportPosition(5) + 10, 10));
    for (int day = 1; day <= 7; ++day)
        QVERIFY(!m_schedule.day_hours[day][5]);
    QCOMPARE(OnCells(*m_view), 168 - 7);

    // A day with 23 of 24 hours on: all on, then all off.
    m_view->slotVerticalHeaderClicked(2);
    // Wednesday's one missing hour was 5, left off by the header clicks above.
    QCOMPARE(m_schedule.day_hours.value(3), Hours(true));
    m_view->slotVerticalHeaderClicked(2);
    QCOMPARE(m_schedule.day_hours.value(3), Hours(false));
}

void tst_EventSchedule::dragFlipsEachCellOnceAndBackWhenLeft()
{
    // A mixed area: MON..WED x 0..3 with Tuesday 1 and 2 off; the drag starts on an "on" cell.
    m_schedule.day_hours[2][1] = false;
    m_schedule.day_hours[2][2] = false;
    m_view->SetEventScheduleData(&m_schedule);
    mouse(QEvent::MouseButtonPress, cellCentre(0, 0));
    // The press alone already flips the origin cell, before any move.
    QVERIFY(!m_schedule.day_hours[1][0]);
    // A single jump with no moves between: the band is the rectangle from origin to pointer, so
    // cells the pointer never crossed flip too.
    mouse(QEvent::MouseMove, cellCentre(2, 3));
    for (int day = 1; day <= 3; ++day) {
        for (int hour = 0; hour <= 3; ++hour) {
            const bool wasOn = !(day == 2 && (hour == 1 || hour == 2));
            // Each cell is inverted by its own old state, not set to the origin's new one: Tuesday
            // 1 and 2 go on while the others go off.
            QCOMPARE(m_schedule.day_hours[day][hour], !wasOn);
        }
    }
    // Thursday 0 and Monday 4 lie just outside the band, one row below and one column to the
    // right.
    QVERIFY(m_schedule.day_hours[4][0] && m_schedule.day_hours[1][4]);
    // Back towards the origin: what the band leaves flips back, what it still covers stays flipped.
    mouse(QEvent::MouseMove, cellCentre(1, 1));
    mouse(QEvent::MouseButtonRelease, cellCentre(1, 1));
    QVERIFY(!m_schedule.day_hours[1][0] && !m_schedule.day_hours[1][1] && !m_schedule.day_hours[2][0]);
    QVERIFY(m_schedule.day_hours[2][1]);
    QVERIFY(!m_schedule.day_hours[2][2] && m_schedule.day_hours[1][2] && m_schedule.day_hours[3][3]);
    // 166 hours were on at the start. The final 2 x 2 band turned three off (Monday 0 and 1,
    // Tuesday 0) and one on (Tuesday 1), leaving 164.
    QCOMPARE(OnCells(*m_view), 166 - 3 + 1);
    // The release must also clear the drag marks, or cells would still count as part of a band.
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 24; ++column)
            QVERIFY(!m_view->model()->index(row, column).data(UI::kScheduleDragMarkRole).toBool());
    }

    // A right press flips nothing.
    const QMap<int, QList<bool>> before = m_schedule.day_hours;
    mouse(QEvent::MouseButtonPress, cellCentre(4, 4), Qt::RightButton);
    mouse(QEvent::MouseMove, cellCentre(5, 6), Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, cellCentre(5, 6), Qt::RightButton);
    QCOMPARE(m_schedule.day_hours, before);
}

void tst_EventSchedule::otherSelectedPoliciesGetTheScheduleAtTheRelease()
{
    QStandardItemModel policies(3, 2);
    QList<TySpEventPolicy> records;
    for (int row = 0; row < 3; ++row) {
        records << TySpEventPolicy(new tagEventPolicyStruct);
        for (int column = 0; column < 2; ++column) {
            auto *item = new QStandardItem(QStringLiteral("policy %1").arg(row));
            // Both columns of a row carry the same shared record, so the test sees through
            // records[] whatever is written to the policy found in the table.
            item->setData(QVariant::fromValue(records.last()), UI::kEventTablePolicyRole);
            policies.setItem(row, column, item);
        }
    }
    records[2]->event_schedule.day_hours[6][6] = false; // an hour the gesture never touches
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&policies);
    QTableView table;
    table.setModel(&proxy);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.selectAll();
    // Three rows of two columns: every policy turns up twice among the selected indexes.
    QCOMPARE(table.selectionModel()->selectedIndexes().size(), 6);

    m_view->SetEventTableView(&table);
    m_view->SetEventScheduleData(&records[0]->event_schedule);
    // Off outside the dragged cells, so that its arrival in the other records shows the whole
    // schedule being copied, not just the flipped hours.
    records[0]->event_schedule.day_hours[5][5] = false;
    m_view->SetEventScheduleData(&records[0]->event_schedule);
    mouse(QEvent::MouseButtonPress, cellCentre(0, 0));
    mouse(QEvent::MouseMove, cellCentre(0, 3));
    // Not during the drag.
    QVERIFY(records[1]->event_schedule.day_hours[1][0]);
    QVERIFY(!records[2]->event_schedule.day_hours[6][6]);
    mouse(QEvent::MouseButtonRelease, cellCentre(0, 3));
    for (int row = 1; row < 3; ++row)
        QCOMPARE(records[row]->event_schedule.day_hours, records[0]->event_schedule.day_hours);
    QVERIFY(!records[1]->event_schedule.day_hours[1][3] && !records[1]->event_schedule.day_hours[5][5]);
    // The copy overwrites: this hour was off in record 2 but on in record 0.
    QVERIFY(records[2]->event_schedule.day_hours[6][6]);

    // A header click copies too.
    m_view->slotHorizontalHeaderClicked(10);
    QVERIFY(!records[2]->event_schedule.day_hours[4][10]);
}

void tst_EventSchedule::withoutScheduleNothingChanges()
{
    m_view->SetEventScheduleData(nullptr);
    QCOMPARE(OnCells(*m_view), 0);
    mouse(QEvent::MouseButtonPress, cellCentre(1, 1));
    mouse(QEvent::MouseButtonRelease, cellCentre(1, 1));
    m_view->cornerButton()->click();
    m_view->slotHorizontalHeaderClicked(3);
    QCOMPARE(OnCells(*m_view), 0);
    // The former schedule must stay untouched once the view has let go of it; Tuesday was both
    // clicked at hour 1 and covered by the header click on hour 3.
    QCOMPARE(m_schedule.day_hours.value(2), Hours(true));

    tagEventPolicyScheduleStruct other;
    other.day_hours[1] = Hours(false);
    // After a null schedule the view takes a new one as usual, here with Monday's 24 hours off.
    m_view->SetEventScheduleData(&other);
    QCOMPARE(OnCells(*m_view), 168 - 24);
}

// A stored schedule lacking a day and hours: shown with those hours off, and editable everywhere.
void tst_EventSchedule::damagedScheduleIsFilledUpBeforeEditing()
{
    tagEventPolicyScheduleStruct damaged;
    damaged.day_hours.remove(3);
    damaged.day_hours[5] = {true, true};
    m_view->SetEventScheduleData(&damaged);
    // Wednesday is missing altogether (24 hours) and Friday has two flags of 24 (22 hours), so 122
    // cells show as on.
    QCOMPARE(OnCells(*m_view), 168 - 24 - 22);
    m_view->slotVerticalHeaderClicked(2);
    QCOMPARE(damaged.day_hours.value(3), Hours(true));
    // Friday 23 lies far beyond the two stored flags; the list has to be filled up before this
    // index can be flipped.
    mouse(QEvent::MouseButtonPress, cellCentre(4, 23));
    mouse(QEvent::MouseButtonRelease, cellCentre(4, 23));
    QVERIFY(damaged.day_hours.value(5).at(23));
    QCOMPARE(damaged.day_hours.value(5).size(), 24);
}

void tst_EventSchedule::onHoursPaintGreenAndOffHoursTheBackground()
{
    // The whole week without scrolling in the page's 1216 x 282.
    QVERIFY(m_view->viewport()->width() >= 24 * 49 && m_view->viewport()->height() >= 7 * 35);
    QVERIFY(!m_view->horizontalScrollBar()->isVisible() && !m_view->verticalScrollBar()->isVisible());
    m_schedule.day_hours[4][9] = false;
    m_view->SetEventScheduleData(&m_schedule);
    // Only the viewport is grabbed: with the headers in the picture, the points from cellCentre()
    // would be shifted.
    const QImage shot = m_view->viewport()->grab().toImage();
    const QColor on = shot.pixelColor(cellCentre(0, 0));
    const QColor off = shot.pixelColor(cellCentre(3, 9));
    QCOMPARE(on, QColor(16, 168, 40));
    QVERIFY(off != on);
    QCOMPARE(off, *VxSetupContainer::instance()->m_pSkinEntry->get_define_color(10));
    // Given a file path in this variable, the test also saves a picture of the whole view, headers
    // included.
    if (qEnvironmentVariableIsSet("SCHEDULE_SHOT"))
        m_view->grab().save(qEnvironmentVariable("SCHEDULE_SHOT"));
}

QTEST_MAIN(tst_EventSchedule)
#include "tst_eventschedule.moc"
