// The month calendar: the grid of 42 days from a Monday, the month title by the date-format
// preference, and what a click on a day of the shown or of another month does.
#include "Config/GlobalConfig.h"
#include "Playback/VxCalendar.h"
#include "SkinLoader.h"

#include <QSignalSpy>
#include <QDate>
#include <QLocale>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

// Each test builds its own calendar from the skin that initTestCase() puts into the global config.
// Cells are addressed as row and column, both from 0, with 7 columns to a row.
class TestVxCalendar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gridStartsOnAMonday_data();
    void gridStartsOnAMonday();
    void titleFollowsTheDateFormat_data();
    void titleFollowsTheDateFormat();
    void clickingADay();
    void monthStepsClampTheDay();
    void createdHiddenWithoutParent();
};

void TestVxCalendar::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    // The calendars take their skin from the config, so it must be there before the first one is
    // built.
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    // The expected titles hold English month names, which must not depend on the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestVxCalendar::gridStartsOnAMonday_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("first");
    // 1 March 2021 is a Monday, so it takes the first cell itself, with no row of February days
    // above it.
    QTest::newRow("a month that begins on a Monday") << QDate(2021, 3, 10) << QDate(2021, 3, 1);
    // 1 August 2021 is a Sunday, the last column, so the row begins six days earlier, on 26 July.
    QTest::newRow("a month that begins on a Sunday") << QDate(2021, 8, 10) << QDate(2021, 7, 26);
}

void TestVxCalendar::gridStartsOnAMonday()
{
    QFETCH(QDate, shown);
    QFETCH(QDate, first);
    VxCalendar calendar(QGlobalConfig::GetInstance()->GetSkinLibrary());
    calendar.setDate(shown);
    QCOMPARE(calendar.cellDate(0, 0), first);
    // Row 5, column 6 is the last cell: 5 * 7 + 6 = 41 days after the first.
    QCOMPARE(calendar.cellDate(5, 6), first.addDays(41));
    // A row beyond the grid gives an invalid date, not the 43rd day.
    QVERIFY(!calendar.cellDate(6, 0).isValid());
}

void TestVxCalendar::titleFollowsTheDateFormat_data()
{
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<QString>("title");
    QTest::newRow("year first") << 0 << QStringLiteral("2021 March");
    QTest::newRow("day first") << 1 << QStringLiteral("March 2021");
    QTest::newRow("month first") << 2 << QStringLiteral("March 2021");
}

void TestVxCalendar::titleFollowsTheDateFormat()
{
    QFETCH(int, dateFormat);
    QFETCH(QString, title);
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    // The calendar is built under the year-first format, so the other rows show that it follows a
    // change and does not read the format just once.
    config->m_PreferenceData.date_format = DATE_FORMAT_YYYY_MM_DD;
    VxCalendar calendar(config->GetSkinLibrary());
    config->m_PreferenceData.date_format = static_cast<SYSTEM_DATE_FORMAT>(dateFormat);
    emit config->signalPreferenceChange();
    QTRY_COMPARE(calendar.titleFormat(), dateFormat == 0 ? QStringLiteral("yyyy MMMM") : QStringLiteral("MMMM yyyy"));
    calendar.setDate(QDate(2021, 3, 5));
    QCOMPARE(calendar.titleText(), title);
    // The config is shared with the other tests, so the format goes back to year first.
    config->m_PreferenceData.date_format = DATE_FORMAT_YYYY_MM_DD;
}

void TestVxCalendar::clickingADay()
{
    VxCalendar calendar(QGlobalConfig::GetInstance()->GetSkinLibrary());
    calendar.setDate(QDate(2021, 3, 10));
    QSignalSpy picked(&calendar, &VxCalendar::selectDate);
    // The grid of March 2021 starts on the 1st, so row 1, column 2 is 1 * 7 + 2 = 9 days later.
    calendar.clickDayCell(1, 2); // 10 March
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toDate(), QDate(2021, 3, 10));
    // A greyed day of the next month moves one month on without a pick; of the previous, back.
    calendar.clickDayCell(5, 0); // 5 April
    QCOMPARE(picked.count(), 1);
    QCOMPARE(calendar.shownDate().month(), 4);
    // April now fills the grid. Its 1st is a Thursday, so the first cell is 29 March and the click
    // leads back to March.
    calendar.clickDayCell(0, 0); // 29 March
    QCOMPARE(calendar.shownDate().month(), 3);
    calendar.selectDayCell(0, 0); // 1 March, in the shown month
    // The two steps between months added no signal; only the two picks count.
    QCOMPARE(picked.count(), 2);
    QCOMPARE(picked.at(1).at(0).toDate(), QDate(2021, 3, 1));
}

void TestVxCalendar::monthStepsClampTheDay()
{
    VxCalendar calendar(QGlobalConfig::GetInstance()->GetSkinLibrary());
    calendar.setDate(QDate(2024, 1, 31));
    calendar.nextMonth();
    // 2024 is a leap year, so day 31 is cut to 29.
    QCOMPARE(calendar.shownDate(), QDate(2024, 2, 29));
    calendar.preMonth();
    // The cut day stays: the step back does not return to 31.
    QCOMPARE(calendar.shownDate(), QDate(2024, 1, 29));
}

void TestVxCalendar::createdHiddenWithoutParent()
{
    VxCalendar calendar(QGlobalConfig::GetInstance()->GetSkinLibrary());
    // Building the calendar must not show it; without a parent it would be a window of its own.
    QVERIFY(!calendar.isVisible());
    QVERIFY(!calendar.parent());
    QCOMPARE(calendar.size(), QSize(298, 278));
}

QTEST_MAIN(TestVxCalendar)
#include "tst_vxcalendar.moc"
