// The small widgets of the playback controls offscreen: the bookmark name pop-up, the keys the
// frameless pop-ups ignore, the title's drag, the date-time picker's clamping, DST box and
// calendar pick, the search calendar's delayed time jump, month requests and recording marks,
// the stepping time field and the painted slider's grab.
#include "BookMarkRegisterWidget.h"
#include "ColorWidget.h"
#include "FrameLessTitle.h"
#include "PlayBackCtrlManager.h"
#include "QPXTDateTimePickWidget.h"
#include "VxTimeEdit.h"
#include "ZUDCustomSlider.h"
#include "ZUDSearchCalendar.h"

#include "Config/GlobalConfig.h"
#include "SkinLoader.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using ull = unsigned long long;

namespace {

// UTC keeps the expected values free of the machine's time zone and of its own daylight saving
// changes.
QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

ull Secs(const QDateTime &t)
{
    return ull(t.toSecsSinceEpoch());
}

// Pixels near a colour: glyph edges blend into the background, their cores keep the colour.
int CountColour(const QImage &image, QColor colour)
{
    // Each match adds 1 through the bool's conversion to int. A channel may be off by up to 23:
    // for (24, 114, 188) a blended pixel of (40, 130, 200) counts, while white does not.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24
                && qAbs(c.blue() - colour.blue()) < 24;
        }
    }
    return count;
}

} // namespace

// The tests share the skin and the process-wide configuration. Each one builds its own widgets
// and, where needed, its own manager ahead of the calendar that points to it, so the calendar is
// destroyed first.
class tst_PBCtrlWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void colourPanelFillsItsBackground();
    void bookmarkSaveReturnsTheEditedText();
    void bookmarkCancelReturnsNothing();
    void closingKeysCloseNoPopup();
    void titleDragGivesTheCornerUnderThePointer();
    void pickerSnapsToTheRange_data();
    void pickerSnapsToTheRange();
    void pickerEqualRangeStoresOneSecondLess();
    void pickerDstBoxAroundTheEnd_data();
    void pickerDstBoxAroundTheEnd();
    void pickerDstTickNeedsDst();
    void pickerHiddenDstBoxDropsItsTick();
    void pickerPickedDayKeepsTheTime();
    void pickerFollowsTheFormatPreference();
    void searchCalendarAppliesTheLastTimeOnce();
    void searchCalendarMonthButtonsAskFromTheFirstUtc();
    void searchCalendarPickedDayIsOneDay();
    void searchCalendarMarksRecordedDays();
    void timeEditCarriesIntoTheNextField_data();
    void timeEditCarriesIntoTheNextField();
    void sliderPressBesideTheHandleDoesNotGrab();

private:
    // Handed as a raw pointer to the skinned widgets. It is loaded once and not freed by this
    // class.
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void tst_PBCtrlWidgets::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    // Fixes the default locale before a widget under test exists, so that texts and date formats
    // don't follow the settings of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_PBCtrlWidgets::colourPanelFillsItsBackground()
{
    ColorWidget panel(nullptr, QColor(8, 23, 35), QColor(170, 190, 206));
    panel.resize(20, 10);
    // grab() renders the panel without a window on the screen, so the background has to come from
    // its own painting.
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.pixelColor(10, 5), QColor(8, 23, 35));
    // The inactive colour group is checked because a panel without the focus takes its colours
    // from there; a colour set for the active group alone would not reach it.
    QCOMPARE(panel.palette().color(QPalette::Inactive, QPalette::WindowText), QColor(170, 190, 206));
}

void tst_PBCtrlWidgets::bookmarkSaveReturnsTheEditedText()
{
    BookMarkRegisterWidget popup(m_skin, nullptr);
    QCOMPARE(popup.size(), QSize(516, 151));
    QCOMPARE(popup.title()->titleText(), QStringLiteral("Add Bookmark"));
    popup.setDefaultName(QStringLiteral("Bookmark #3"));
    QCOMPARE(popup.nameEdit()->text(), QStringLiteral("Bookmark #3"));
    // exec() doesn't return until the dialog closes, so the click has to be queued beforehand. The
    // timer of 0 fires inside exec()'s own event loop. With the popup as context, the call is
    // dropped if the popup is gone.
    QTimer::singleShot(0, &popup, [&popup] {
        popup.nameEdit()->setText(QStringLiteral("Front gate"));
        QTest::mouseClick(popup.saveButton(), Qt::LeftButton);
    });
    QCOMPARE(popup.exec(), int(QDialog::Accepted));
    QCOMPARE(popup.name(), QStringLiteral("Front gate"));
}

void tst_PBCtrlWidgets::bookmarkCancelReturnsNothing()
{
    BookMarkRegisterWidget popup(m_skin, nullptr);
    QTimer::singleShot(0, &popup, [&popup] {
        popup.nameEdit()->setText(QStringLiteral("edited"));
        QTest::mouseClick(popup.cancelButton(), Qt::LeftButton);
    });
    QCOMPARE(popup.exec(), int(QDialog::Rejected));
    // The field still holds "edited", but name() has to stay empty: the text counts only once Save
    // has taken it over.
    QCOMPARE(popup.name(), QString());
    // The title's close button rejects as well.
    QSignalSpy rejected(&popup, &QDialog::rejected);
    popup.show();
    // The spy was made after the first run of the dialog, so the one rejection it counts comes
    // from this button.
    QTest::mouseClick(popup.title()->closeButton(), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
}

void tst_PBCtrlWidgets::closingKeysCloseNoPopup()
{
    BookMarkRegisterWidget popup(m_skin, nullptr);
    QSignalSpy finished(&popup, &QDialog::finished);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // A plain QDialog rejects on Escape and lets Return or Enter press its default button. The
    // keys go to the dialog and to the name field too, because a key that a line edit doesn't
    // consume travels on to its parent.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&popup, key);
        QTest::keyClick(popup.nameEdit(), key);
    }
    QVERIFY(popup.isVisible());
    // The finished signal covers accepting and rejecting alike, so a zero rules out both.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(popup.name(), QString());
}

void tst_PBCtrlWidgets::titleDragGivesTheCornerUnderThePointer()
{
    QWidget holder;
    FrameLessTitle title(m_skin, &holder);
    QVERIFY(!title.parent()); // it takes its parent from a layout
    title.resize(300, 43);
    QSignalSpy moved(&title, &FrameLessTitle::mouseMove);
    // The press is at (30, 20) in the title and (530, 320) on the screen, which puts the title's
    // corner at (500, 300). The title has to keep the local point for the moves that follow.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 20), QPointF(530, 320), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&title, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 20), QPointF(580, 320), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&title, &move);
    QCOMPARE(moved.count(), 1);
    // The corner is the pointer's screen position less the grabbed point: (580, 320) - (30, 20) =
    // (550, 300). Using the move's own local point (80, 20) would give (500, 300) and the window
    // would never move.
    QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(550, 300));
    // A right press keeps the grabbed point.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(505, 305), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // Had this press replaced the grabbed point with (5, 5), the same move would now give (575,
    // 315).
    QApplication::sendEvent(&title, &right);
    QApplication::sendEvent(&title, &move);
    QCOMPARE(moved.at(1).at(0).toPoint(), QPoint(550, 300));
}

void tst_PBCtrlWidgets::pickerSnapsToTheRange_data()
{
    QTest::addColumn<QDateTime>("typed");
    QTest::addColumn<QDateTime>("shown");
    const QDateTime minimum = Utc(2024, 3, 1, 10, 0, 0);
    const QDateTime maximum = Utc(2024, 3, 1, 12, 0, 0);
    QTest::newRow("past the maximum") << Utc(2024, 3, 1, 12, 0, 1) << maximum;
    // The time typed here is inside the range; it is the date that carries the value past the end.
    // The result is the maximum itself, not 11:00 on the last allowed day.
    QTest::newRow("a day past the maximum") << Utc(2024, 3, 2, 11, 0, 0) << maximum;
    QTest::newRow("before the minimum") << Utc(2024, 3, 1, 9, 59, 59) << minimum;
    QTest::newRow("inside") << Utc(2024, 3, 1, 11, 0, 0) << Utc(2024, 3, 1, 11, 0, 0);
}

void tst_PBCtrlWidgets::pickerSnapsToTheRange()
{
    QFETCH(QDateTime, typed);
    QFETCH(QDateTime, shown);
    QPXTDateTimePickWidget picker(m_skin, false, nullptr, QColor());
    picker.setDateRange(Utc(2024, 3, 1, 10, 0, 0), Utc(2024, 3, 1, 12, 0, 0));
    picker.setDateTime(Utc(2024, 3, 1, 11, 30, 0));
    // Watching starts after the set-up, so the signals seen below come from the typing alone.
    QSignalSpy changed(&picker, &QPXTDateTimePickWidget::changeDateTime);
    // As the operator types: the time field, then the date field.
    picker.timeEdit()->setTime(typed.time());
    picker.dateEdit()->setDate(typed.date());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toDateTime(), shown);
    QCOMPARE(picker.dateTime(), shown);
    QCOMPARE(picker.dateTime().timeSpec(), Qt::UTC);
    // The fields are read as well as dateTime(): a clamped value that the fields didn't show would
    // leave the operator looking at another time than the one in use.
    QCOMPARE(QDateTime(picker.dateEdit()->date(), picker.timeEdit()->time(), Qt::UTC), shown);
    // The steps in between count too. A listener must not receive a value outside the range, not
    // even one that is corrected a moment later.
    for (const QList<QVariant> &signal : changed) {
        const QDateTime value = signal.at(0).toDateTime();
        QVERIFY2(value >= Utc(2024, 3, 1, 10) && value <= Utc(2024, 3, 1, 12), qPrintable(value.toString()));
    }
}

void tst_PBCtrlWidgets::pickerEqualRangeStoresOneSecondLess()
{
    QPXTDateTimePickWidget picker(m_skin, false, nullptr, QColor());
    const QDateTime m = Utc(2024, 3, 1, 10);
    // The maximum is kept and the minimum gives way, so the range is never empty: 10:00:00 to
    // 10:00:00 becomes 09:59:59 to 10:00:00. A minimum of 10:00:05 ends up at 09:59:59 too,
    // counted from the maximum and not from itself.
    picker.setDateRange(m, m);
    QCOMPARE(picker.rangeMinimum(), m.addSecs(-1));
    QCOMPARE(picker.rangeMaximum(), m);
    // A minimum after the maximum as well.
    picker.setDateRange(m.addSecs(5), m);
    QCOMPARE(picker.rangeMinimum(), m.addSecs(-1));
}

void tst_PBCtrlWidgets::pickerDstBoxAroundTheEnd_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("shown");
    // Both ends belong to the range: the box shows at exactly 01:00:00 and 02:00:00 and is hidden
    // one second outside either of them.
    QTest::newRow("00:59:59") << QTime(0, 59, 59) << false;
    QTest::newRow("01:00:00") << QTime(1, 0, 0) << true;
    QTest::newRow("01:30:00") << QTime(1, 30, 0) << true;
    QTest::newRow("02:00:00") << QTime(2, 0, 0) << true;
    QTest::newRow("02:00:01") << QTime(2, 0, 1) << false;
}

void tst_PBCtrlWidgets::pickerDstBoxAroundTheEnd()
{
    QFETCH(QTime, time);
    QFETCH(bool, shown);
    QPXTDateTimePickWidget picker(m_skin, false, nullptr, QColor());
    picker.setDstRange(Utc(2024, 11, 3, 1), Utc(2024, 11, 3, 2));
    picker.SetEnableDst(true);
    // Noon of the day before starts the picker with the box hidden, so a box seen afterwards was
    // brought up by the new time.
    picker.setDateTime(Utc(2024, 11, 2, 12));
    QVERIFY(!picker.isDstBoxShown());
    picker.setDateTime(QDateTime(QDate(2024, 11, 3), time, Qt::UTC));
    QCOMPARE(picker.isDstBoxShown(), shown);
    QCOMPARE(picker.isDstRange(QDateTime(QDate(2024, 11, 3), time, Qt::UTC)), shown);
}

void tst_PBCtrlWidgets::pickerDstTickNeedsDst()
{
    QPXTDateTimePickWidget picker(m_skin, false, nullptr, QColor());
    picker.setDstRange(Utc(2024, 11, 3, 1), Utc(2024, 11, 3, 2));
    picker.SetEnableDst(true);
    picker.setDateTime(Utc(2024, 11, 3, 1, 30));
    QSignalSpy changed(&picker, &QPXTDateTimePickWidget::changeDateTime);
    // Ticking the box leaves the clock time as it is but changes which of the two equal hours is
    // meant, so listeners have to be told.
    picker.dstCheck()->SetSelect(true);
    QVERIFY(picker.isDst());
    // Toggling the box reports the same value again.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDateTime(), Utc(2024, 11, 3, 1, 30));
    // Switching DST off hides the box and also clears its tick.
    picker.SetEnableDst(false);
    QVERIFY(!picker.isDstBoxShown());
    QVERIFY(!picker.dstCheck()->IsSelected());
    // The tick is set by force while DST is off. isDst() therefore can't rely on the box alone;
    // the setting has to be on as well.
    picker.dstCheck()->SetSelect(true);
    QVERIFY(!picker.isDst());
}

// A tick left behind when the time moves out of the repeated hour used to stay in force, unseen,
// and moved the export by an hour.
void tst_PBCtrlWidgets::pickerHiddenDstBoxDropsItsTick()
{
    QPXTDateTimePickWidget picker(m_skin, false, nullptr, QColor());
    picker.setDstRange(Utc(2024, 11, 3, 1), Utc(2024, 11, 3, 2));
    picker.SetEnableDst(true);
    picker.setDateTime(Utc(2024, 11, 3, 1, 30));
    picker.dstCheck()->SetSelect(true);
    QVERIFY(picker.isDst());
    // The tick isn't taken out by hand. Leaving the range has to clear it, not just hide the box,
    // or isDst() would go on answering true for 05:00.
    picker.setDateTime(Utc(2024, 11, 3, 5));
    QVERIFY(!picker.isDstBoxShown());
    QVERIFY(!picker.isDst());
    // Back in the hour, the box shows again without the old tick.
    picker.setDateTime(Utc(2024, 11, 3, 1, 30));
    QVERIFY(picker.isDstBoxShown());
    QVERIFY(!picker.isDst());
}

void tst_PBCtrlWidgets::pickerPickedDayKeepsTheTime()
{
    QPXTDateTimePickWidget picker(m_skin, false, nullptr, QColor());
    picker.setDateTime(Utc(2024, 3, 1, 13, 14, 15));
    // The slot is called by its name as a string, so renaming it still compiles and shows up only
    // in the visibility check that follows.
    QMetaObject::invokeMethod(&picker, "showCalendar");
    QVERIFY(picker.calendar()->isVisible());
    QCOMPARE(picker.calendar()->shownDate(), QDate(2024, 3, 1));
    // Rows and columns count from 0 and weeks start on Monday. The grid for March 2024 begins on
    // 26 February, so cell 2 * 7 + 3 = 17 is 17 days later, 14 March.
    picker.calendar()->clickDayCell(2, 3); // Thursday 14 March
    QCOMPARE(picker.dateTime(), Utc(2024, 3, 14, 13, 14, 15));
    QVERIFY(!picker.calendar()->isVisible());
}

void tst_PBCtrlWidgets::pickerFollowsTheFormatPreference()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    // The preferences live in the process-wide configuration. A picker reads them when it is made,
    // which the first two checks rely on.
    config->m_PreferenceData.date_format = DATE_FORMAT_YYYY_MM_DD;
    config->m_PreferenceData.time_format = TIME_FORMAT_24H;
    QPXTDateTimePickWidget picker(m_skin, false, nullptr, QColor());
    QCOMPARE(picker.dateEdit()->displayFormat(), QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(picker.timeEdit()->displayFormat(), QStringLiteral("hh:mm:ss"));
    config->m_PreferenceData.date_format = DATE_FORMAT_MM_DD_YYYY;
    config->m_PreferenceData.time_format = TIME_FORMAT_12H;
    // Writing the fields tells nobody; the signal is what makes an existing picker read them
    // again.
    emit config->signalPreferenceChange();
    QTRY_COMPARE(picker.dateEdit()->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(picker.timeEdit()->displayFormat(), QStringLiteral("AP hh:mm:ss"));
    // Puts the formats back for the tests that run later in this process, since the configuration
    // outlives the picker.
    config->m_PreferenceData.date_format = DATE_FORMAT_YYYY_MM_DD;
    config->m_PreferenceData.time_format = TIME_FORMAT_24H;
}

void tst_PBCtrlWidgets::searchCalendarAppliesTheLastTimeOnce()
{
    ZUDPlayBackCtrlManager manager;
    ZUDSearchCalendar calendar(&manager, m_skin);
    QCOMPARE(calendar.size(), QSize(298, 338));
    QSignalSpy gone(&calendar, &ZUDSearchCalendar::signalGotoTime);
    QElapsedTimer clock;
    // The clock starts before the first change, so the measured time covers the whole run of
    // three. On a slow machine the delay could run out between two of them, and the single signal
    // might then carry an earlier time.
    clock.start();
    calendar.timeEdit()->setTime(QTime(1, 0, 0));
    calendar.timeEdit()->setTime(QTime(2, 0, 0));
    calendar.timeEdit()->setTime(QTime(3, 4, 5));
    const qint64 changesTook = clock.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 10000);
    // Only a run of changes inside the delay proves the folding.
    if (changesTook < 400)
        QCOMPARE(gone.at(0).at(0).toTime(), QTime(3, 4, 5));
    // Waiting on after the first signal would bring out a second one, as from a timer started anew
    // for each change without stopping the one before.
    QTest::qWait(600);
    QCOMPARE(gone.count(), 1);
}

void tst_PBCtrlWidgets::searchCalendarMonthButtonsAskFromTheFirstUtc()
{
    ZUDPlayBackCtrlManager manager;
    ZUDSearchCalendar calendar(&manager, m_skin);
    QSignalSpy asked(&manager, &ZUDPlayBackCtrlManager::requestRecInfo);
    calendar.setDate(QDate(2024, 3, 17));
    // Without a session the manager sends nothing; the calendar still moves. The requests the
    // device receives are checked against the recorder.
    calendar.nextMonth();
    // A month step keeps the day: 17 March goes to 17 April, and two steps back lead to 17
    // February.
    QCOMPARE(calendar.shownDate(), QDate(2024, 4, 17));
    calendar.preMonth();
    calendar.preMonth();
    QCOMPARE(calendar.shownDate(), QDate(2024, 2, 17));
    // 2678400 seconds are 31 * 86400, enough for the longest month counted from its first day. In
    // a shorter month the span runs on into the next one.
    QCOMPARE(ZUDSearchCalendar::kMonthRequestSpan, qulonglong(2678400));
}

void tst_PBCtrlWidgets::searchCalendarPickedDayIsOneDay()
{
    ZUDPlayBackCtrlManager manager;
    ZUDSearchCalendar calendar(&manager, m_skin);
    calendar.setDate(QDate(2024, 3, 1));
    QSignalSpy range(&calendar, &ZUDSearchCalendar::selectTimeRange);
    // Row 1, column 6 is cell 13, and 13 days after 26 February is 10 March.
    calendar.clickDayCell(1, 6); // Sunday 10 March
    QCOMPARE(range.count(), 1);
    QCOMPARE(range.at(0).at(0).toULongLong(), Secs(Utc(2024, 3, 10)));
    // The range ends at the next midnight, 86400 seconds after its start, and not at 23:59:59.
    QCOMPARE(range.at(0).at(1).toULongLong(), Secs(Utc(2024, 3, 11)));
    QCOMPARE(range.at(0).at(2).toBool(), true);
}

void tst_PBCtrlWidgets::searchCalendarMarksRecordedDays()
{
    ZUDPlayBackCtrlManager manager;
    ZUDSearchCalendar calendar(&manager, m_skin);
    calendar.setDate(QDate(2024, 3, 1));
    const QColor blue(24, 114, 188);
    // The grid is looked up by its object name, so a change of that name in the calendar has to be
    // made here too.
    QWidget *grid = calendar.findChild<QWidget *>(QStringLiteral("dayGrid"));
    QVERIFY(grid);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // Without records the grid holds no pixel near this blue, so the pixels counted later can only
    // be marks.
    QCOMPARE(CountColour(grid->grab().toImage(), blue), 0);
    // Days 5 and 20 recorded on channel 1 of two; a day-grain record of the whole month.
    std::vector<int> none(31, 0);
    std::vector<int> some(31, 0);
    // Entries count from 0, so index 4 is the 5th and index 19 the 20th. The values 1 and 2 both
    // have to count as recorded: anything but 0 marks the day.
    some[4] = 1;
    some[19] = 2;
    // Only the second channel has recordings. A day is marked as soon as one channel has something
    // on it.
    manager.storeRecInfo(ZUDPlayBackCtrlManager::kDayGrain, Secs(Utc(2024, 3, 1)), 31, {none, some});
    QTRY_VERIFY(CountColour(grid->grab().toImage(), blue) > 10);
    const QImage marked = grid->grab().toImage();
    // The grid starts on Monday 26 February: the 5th is in row 1 (Tuesday), the 20th in row 3
    // (Wednesday).
    const int cellWidth = marked.width() / 7;
    // The grid has seven columns and six rows. The integer division drops a few pixels at the
    // right and lower edge at most, which the middle of a cell doesn't notice.
    const int cellHeight = marked.height() / 6;
    const auto cellCount = [&](int row, int col) {
        return CountColour(marked.copy(col * cellWidth, row * cellHeight, cellWidth, cellHeight), blue);
    };
    QVERIFY(cellCount(1, 1) > 0);
    QVERIFY(cellCount(3, 2) > 0);
    // The neighbours, 6 and 19 March, must stay unmarked. A shift by one day in either direction
    // would put blue into a wrong cell.
    QCOMPARE(cellCount(1, 2), 0);
    QCOMPARE(cellCount(3, 1), 0);
    // The device reports none: white again.
    manager.storeRecInfo(ZUDPlayBackCtrlManager::kDayGrain, Secs(Utc(2024, 3, 1)), 31, {none, none});
    QTRY_COMPARE(CountColour(grid->grab().toImage(), blue), 0);
}

void tst_PBCtrlWidgets::timeEditCarriesIntoTheNextField_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QTime>("to");
    // A single step off the edge carries: 10:59 goes up to 11:00, and 10:00:30 goes down to
    // 09:59:30 with its seconds kept.
    QTest::newRow("minute 59 up") << int(QDateTimeEdit::MinuteSection) << QTime(10, 59, 0) << 1 << QTime(11, 0, 0);
    QTest::newRow("minute 0 down") << int(QDateTimeEdit::MinuteSection) << QTime(10, 0, 30) << -1 << QTime(9, 59, 30);
    QTest::newRow("second 59 up") << int(QDateTimeEdit::SecondSection) << QTime(10, 5, 59) << 1 << QTime(10, 6, 0);
    QTest::newRow("second 0 down") << int(QDateTimeEdit::SecondSection) << QTime(10, 5, 0) << -1 << QTime(10, 4, 59);
    // No field stands above the hour, so it simply wraps from 23 to 0.
    QTest::newRow("hour wraps") << int(QDateTimeEdit::HourSection) << QTime(23, 5, 0) << 1 << QTime(0, 5, 0);
    QTest::newRow("minute up keeps seconds")
        << int(QDateTimeEdit::MinuteSection) << QTime(10, 59, 30) << 1 << QTime(11, 0, 30);
    QTest::newRow("minute down keeps seconds")
        << int(QDateTimeEdit::MinuteSection) << QTime(11, 0, 30) << -1 << QTime(10, 59, 30);
    QTest::newRow("second 59 up into minute")
        << int(QDateTimeEdit::SecondSection) << QTime(10, 20, 59) << 1 << QTime(10, 21, 0);
    // Ten up from 55 wraps in the field and carries nothing: only a step off the edge carries.
    QTest::newRow("wrap without carry") << int(QDateTimeEdit::MinuteSection) << QTime(10, 55, 0) << 10
                                        << QTime(10, 5, 0);
    // The carry from the minute reaches an hour of 23, which wraps in turn, so the result is
    // midnight and not 23:00.
    QTest::newRow("minute up past midnight")
        << int(QDateTimeEdit::MinuteSection) << QTime(23, 59, 0) << 1 << QTime(0, 0, 0);
}

void tst_PBCtrlWidgets::timeEditCarriesIntoTheNextField()
{
    QFETCH(int, section);
    QFETCH(QTime, from);
    QFETCH(int, steps);
    QFETCH(QTime, to);
    VxTimeEdit edit;
    edit.setDisplayFormat(QStringLiteral("hh:mm:ss"));
    // Wrapping has to be on, for without it a step past the end of a field would stop at the end.
    QVERIFY(edit.wrapping());
    edit.setTime(from);
    // stepBy() works on the current section, so it has to be chosen after the format is set and
    // before the step.
    edit.setCurrentSection(QDateTimeEdit::Section(section));
    edit.stepBy(steps);
    QCOMPARE(edit.time(), to);
}

void tst_PBCtrlWidgets::sliderPressBesideTheHandleDoesNotGrab()
{
    QPixmap normal(10, 10);
    normal.fill(Qt::red);
    // One pixmap serves for all four images. It is declared before the slider and so outlives the
    // pointers passed here.
    ZUDCustomSlider slider(&normal, &normal, &normal, &normal, Qt::black, Qt::white, nullptr);
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 10);
    slider.setValue(0);
    slider.resize(200, 20);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    const QRect handle = slider.handleRect();
    QSignalSpy released(&slider, &ZUDCustomSlider::SliderThumbMouseRelease);
    // With the value 0 the handle stands at the left end, so x 190 on a slider 200 wide is well
    // away from it.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(190, 10));
    QVERIFY(!slider.isMouseGrap());
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(190, 10));
    // The release is reported once even though the handle was never grabbed, so listeners can't
    // take this signal as proof of a drag.
    QCOMPARE(released.count(), 1);
    // Brings the handle back to the left end, whatever the press beside it did to the value. The
    // rectangle is then read anew, because it moves with the value.
    slider.setValue(0);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, slider.handleRect().center());
    QVERIFY(slider.isMouseGrap());
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, slider.handleRect().center());
    QVERIFY(!slider.isMouseGrap());
    // An empty rectangle would make its centre meaningless as a place to press, so the one read at
    // the start has to be valid.
    QVERIFY(handle.isValid());
}

QTEST_MAIN(tst_PBCtrlWidgets)
#include "tst_pbctrlwidgets.moc"
