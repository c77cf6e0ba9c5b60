// The shell's small widgets offscreen: the dock title band, the date-time picker's formats, range
// and calendar placement, and the device list dialog's rows and answers.
#include "Config/GlobalConfig.h"
#include "Lists/SelectDeviceTblView.h"
#include "Playback/VxCalendar.h"
#include "Pickers/NvDateTimePickWidget.h"
#include "Pickers/SelectDeviceDialog.h"
#include "Widgets/V9DWTitleBar.h"
#include "SkinLoader.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PsButton.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QTest>
#include <QTime>
#include <QTimer>

class TestShellPickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dockTitleIsABandOfTheTitleColour_data();
    void dockTitleIsABandOfTheTitleColour();
    void pickerFormats_data();
    void pickerFormats();
    void pickerFollowsAPreferenceChange();
    void setDateTimeReportsOnlyChanges();
    void rangeOfOneMomentStartsASecondEarlier();
    void typedTimePastTheEndShowsTheEnd();
    void calendarPlacement_data();
    void calendarPlacement();
    void calendarOpensAtTheButtonAndSetsTheDate();
    void calendarGoesWithThePicker();
    void deviceListRows();
    void deviceListOkWithoutARowGivesNull();
    void deviceListDoubleClickAccepts();
    void deviceListEscapeClosesNothing();
    void deviceRowTexts();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QGlobalConfig *m_config = nullptr;
};

void TestShellPickers::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_config = QGlobalConfig::GetInstance();
    m_config->SetSkinLibrary(m_skin);
    // The device list offers the devices of a logged-in user.
    QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
    user->id = QStringLiteral("chief");
    user->user_name = user->id;
    user->permission_level = 999;
    user->authority = QGlobalConfig::kAllRights;
    QVERIFY(m_config->CreateUser(user, false));
    m_config->Set_LoginUser(QStringLiteral("chief"), false);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestShellPickers::dockTitleIsABandOfTheTitleColour_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("a title") << QStringLiteral("Events");
    QTest::newRow("no title") << QString();
}

void TestShellPickers::dockTitleIsABandOfTheTitleColour()
{
    QFETCH(QString, title);
    QWidget host;
    host.resize(300, 100);
    auto *bar = new V9DWTitleBar(title, m_skin, &host);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setGeometry(0, 0, 300, bar->sizeHint().height());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(bar->title(), title);
    QCOMPARE(bar->minimumSizeHint().height(), 28);
    QCOMPARE(bar->sizeHint().height(), 28);
    const QImage band = bar->grab().toImage();
    QCOMPARE(band.height(), 28);
    const QColor colour = *m_skin->get_define_color(11);
    // The band is the title colour wherever the text is not: the right half and the first column.
    for (int y : {0, 13, 27}) {
        QCOMPARE(band.pixelColor(0, y).rgb(), colour.rgb());
        QCOMPARE(band.pixelColor(299, y).rgb(), colour.rgb());
    }
    if (!title.isEmpty()) {
        bool text = false;
        for (int x = 8; x < 80 && !text; ++x)
            for (int y = 4; y < 24 && !text; ++y)
                text = band.pixelColor(x, y).rgb() != colour.rgb();
        QVERIFY2(text, "no title text on the band");
    }
}

void TestShellPickers::pickerFormats_data()
{
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("timeFormat");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("month first, 12 hours") << 2 << 0 << QStringLiteral("03/05/2021") << QStringLiteral("PM 02:07:09");
    QTest::newRow("year first, 24 hours") << 0 << 1 << QStringLiteral("2021/03/05") << QStringLiteral("14:07:09");
    QTest::newRow("day first") << 1 << 1 << QStringLiteral("05/03/2021") << QStringLiteral("14:07:09");
    QTest::newRow("unknown values") << 9 << 7 << QStringLiteral("2021/03/05") << QStringLiteral("14:07:09");
}

void TestShellPickers::pickerFormats()
{
    QFETCH(int, dateFormat);
    QFETCH(int, timeFormat);
    QFETCH(QString, date);
    QFETCH(QString, time);
    m_config->m_PreferenceData.date_format = static_cast<SYSTEM_DATE_FORMAT>(dateFormat);
    m_config->m_PreferenceData.time_format = static_cast<SYSTEM_TIME_FORMAT>(timeFormat);
    NvDateTimePickWidget picker(nullptr, false, Qt::black);
    picker.setDateTime(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9), Qt::UTC));
    QCOMPARE(picker.dateEdit()->text(), date);
    QCOMPARE(picker.timeEdit()->text(), time);
    QCOMPARE(picker.height(), 28);
    QCOMPARE(picker.calendarButton()->objectName(), QStringLiteral("DateCalendar"));
}

void TestShellPickers::pickerFollowsAPreferenceChange()
{
    m_config->m_PreferenceData.date_format = DATE_FORMAT_YYYY_MM_DD;
    m_config->m_PreferenceData.time_format = TIME_FORMAT_24H;
    NvDateTimePickWidget picker(nullptr, false, Qt::black);
    picker.setDateTime(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9), Qt::UTC));
    m_config->m_PreferenceData.date_format = DATE_FORMAT_MM_DD_YYYY;
    m_config->m_PreferenceData.time_format = TIME_FORMAT_12H;
    emit m_config->signalPreferenceChange();
    QCOMPARE(picker.dateEdit()->text(), QStringLiteral("2021/03/05")); // queued: not yet
    QTRY_COMPARE(picker.dateEdit()->text(), QStringLiteral("03/05/2021"));
    QCOMPARE(picker.timeEdit()->text(), QStringLiteral("PM 02:07:09"));
}

void TestShellPickers::setDateTimeReportsOnlyChanges()
{
    NvDateTimePickWidget picker(nullptr, false, Qt::black);
    QSignalSpy changes(&picker, &NvDateTimePickWidget::changeDateTime);
    // What a fresh picker shows already: nothing to report, the value stays null.
    picker.setDateTime(QDateTime(picker.dateEdit()->date(), picker.timeEdit()->time(), Qt::UTC));
    QCOMPARE(changes.count(), 0);
    QVERIFY(picker.dateTime().isNull());

    // A local time contributes its own calendar fields, labelled UTC.
    const QDateTime local(QDate(2022, 7, 1), QTime(8, 30, 0), Qt::LocalTime);
    picker.setDateTime(local);
    QCOMPARE(changes.count(), 2); // the date field and the time field
    QCOMPARE(picker.dateTime(), QDateTime(QDate(2022, 7, 1), QTime(8, 30, 0), Qt::UTC));
    QCOMPARE(picker.dateTime().timeSpec(), Qt::UTC);
    picker.setDateTime(QDateTime(QDate(2022, 7, 1), QTime(9, 0, 0), Qt::UTC));
    QCOMPARE(changes.count(), 3); // only the time changed
    QCOMPARE(changes.last().at(0).toDateTime(), QDateTime(QDate(2022, 7, 1), QTime(9, 0, 0), Qt::UTC));
}

void TestShellPickers::rangeOfOneMomentStartsASecondEarlier()
{
    NvDateTimePickWidget picker(nullptr, false, Qt::black);
    const QDateTime t(QDate(2023, 1, 2), QTime(10, 0, 0), Qt::UTC);
    picker.setDateRange(t, t);
    QCOMPARE(picker.rangeStart(), t.addSecs(-1));
    QCOMPARE(picker.rangeEnd(), t);
    // Out of range values are clamped: before the start gives the start.
    picker.setDateTime(t.addDays(-3));
    QCOMPARE(picker.dateTime(), t.addSecs(-1));
}

void TestShellPickers::typedTimePastTheEndShowsTheEnd()
{
    m_config->m_PreferenceData.date_format = DATE_FORMAT_YYYY_MM_DD;
    m_config->m_PreferenceData.time_format = TIME_FORMAT_24H;
    NvDateTimePickWidget picker(nullptr, true, Qt::black);
    const QDateTime start(QDate(2023, 1, 2), QTime(8, 0, 0), Qt::UTC);
    const QDateTime end(QDate(2023, 1, 2), QTime(12, 0, 0), Qt::UTC);
    picker.setDateRange(start, end);
    picker.setDateTime(QDateTime(QDate(2023, 1, 2), QTime(9, 0, 0), Qt::UTC));
    QCOMPARE(picker.dateTime(), QDateTime(QDate(2023, 1, 2), QTime(9, 0, 0), Qt::UTC));
    QSignalSpy changes(&picker, &NvDateTimePickWidget::changeDateTime);
    picker.show();
    picker.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    // The operator types 13 into the hour of the time field.
    picker.timeEdit()->setFocus();
    QTRY_VERIFY(picker.timeEdit()->hasFocus());
    picker.timeEdit()->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(picker.timeEdit(), QStringLiteral("13"));
    QCOMPARE(picker.timeEdit()->time(), QTime(12, 0, 0));
    QCOMPARE(picker.dateEdit()->date(), QDate(2023, 1, 2));
    QCOMPARE(picker.dateTime(), end);
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().at(0).toDateTime(), end);
    QCOMPARE(picker.timeEdit()->text(), QStringLiteral("12:00:00"));
}

void TestShellPickers::calendarPlacement_data()
{
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("room right and below") << QRect(100, 100, 20, 28) << QPoint(100, 128);
    QTest::newRow("at the right edge") << QRect(1800, 100, 20, 28) << QPoint(1800 - 298, 128);
    QTest::newRow("at the bottom edge") << QRect(100, 900, 20, 28) << QPoint(100, 900 - 278);
    QTest::newRow("in the corner") << QRect(1800, 900, 20, 28) << QPoint(1800 - 298, 900 - 278);
}

void TestShellPickers::calendarPlacement()
{
    QFETCH(QRect, button);
    QFETCH(QPoint, expected);
    QCOMPARE(NvDateTimePickWidget::CalendarPosition(button, QSize(298, 278), QRect(0, 0, 1920, 1080)), expected);
}

void TestShellPickers::calendarOpensAtTheButtonAndSetsTheDate()
{
    NvDateTimePickWidget picker(nullptr, false, Qt::black);
    picker.setDateTime(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9), Qt::UTC));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Near the bottom right corner of the screen the calendar opens left of and above the button.
    picker.move(available.right() - 100, available.bottom() - 40);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    picker.calendarButton()->click();
    VxCalendar *calendar = picker.calendar();
    QVERIFY(calendar->isVisible());
    const QPoint button = picker.calendarButton()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(calendar->pos(), QPoint(button.x() - calendar->width(), button.y() - calendar->height()));
    QCOMPARE(calendar->shownDate(), QDate(2021, 3, 5));
    // Picking a day sets the date field and hides the calendar.
    emit calendar->selectDate(QDate(2021, 3, 17));
    QCOMPARE(picker.dateEdit()->date(), QDate(2021, 3, 17));
    QVERIFY(!calendar->isVisible());
}

void TestShellPickers::calendarGoesWithThePicker()
{
    auto *picker = new NvDateTimePickWidget(nullptr, false, Qt::black);
    QPointer<VxCalendar> calendar = picker->calendar();
    QVERIFY(calendar);
    QVERIFY(!calendar->parent());
    delete picker;
    QVERIFY(!calendar);
}

namespace {

TySpDeviceInfo device(PX_DEVICE_TYPE kind, const QString &name)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(kind);
    record->SetDeviceName(name);
    record->SetAddress(QStringLiteral("10.0.0.%1").arg(int(kind)));
    record->SetGuid(QGlobalConfig::CreateGUID());
    return record;
}

QList<TySpDeviceInfo> rows(SelectDeviceDialog &dialog)
{
    QList<TySpDeviceInfo> list;
    QAbstractItemModel *model = dialog.table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        list << model->index(row, 0).data(SelectDeviceTblView::kDeviceRole).value<TySpDeviceInfo>();
    return list;
}

} // namespace

void TestShellPickers::deviceListRows()
{
    {
        SelectDeviceDialog empty(nullptr);
        const QList<TySpDeviceInfo> only = rows(empty);
        QCOMPARE(only.size(), 1);
        QCOMPARE(only.at(0)->GetMACAddress(), QStringLiteral("NONE"));
        QCOMPARE(only.at(0)->GetDeviceType(), PX_DEVICE_DOROZE_NVR);
        QVERIFY(!only.at(0)->GetGuid().isEmpty());
        QCOMPARE(empty.windowTitle(), QStringLiteral("Device List"));
    }
    TySpDeviceInfo camera = device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("camera"));
    TySpDeviceInfo recorder = device(PX_DEVICE_DOROZE_NVR, QStringLiteral("recorder"));
    TySpDeviceInfo channel = device(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("channel"));
    recorder->childDevices << channel;
    QVERIFY(m_config->CreateDevice(camera, false, false));
    QVERIFY(m_config->CreateDevice(recorder, false, false));
    SelectDeviceDialog dialog(nullptr);
    const QList<TySpDeviceInfo> list = rows(dialog);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->GetMACAddress(), QStringLiteral("NONE"));
    QCOMPARE(list.at(1), recorder);
    QVERIFY(m_config->DeleteDevice(camera, false));
    QVERIFY(m_config->DeleteDevice(recorder, false));
}

void TestShellPickers::deviceListOkWithoutARowGivesNull()
{
    SelectDeviceDialog dialog(nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QOrviaButton *>(QStringLiteral("ok"))->click(); });
    QTimer::singleShot(20000, &dialog, [&dialog] { dialog.done(7); });
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(!dialog.GetSelectDevice());

    // The placeholder row chosen: a device whose MAC address is "NONE".
    SelectDeviceDialog second(nullptr);
    second.setAttribute(Qt::WA_DeleteOnClose, false);
    second.table()->selectRow(0);
    QTimer::singleShot(0, &second, [&second] { second.findChild<QOrviaButton *>(QStringLiteral("ok"))->click(); });
    QTimer::singleShot(20000, &second, [&second] { second.done(7); });
    QCOMPARE(second.exec(), 1);
    QVERIFY(second.GetSelectDevice());
    QCOMPARE(second.GetSelectDevice()->GetMACAddress(), QStringLiteral("NONE"));

    // Cancel answers 0 and chooses nothing.
    SelectDeviceDialog third(nullptr);
    third.setAttribute(Qt::WA_DeleteOnClose, false);
    third.table()->selectRow(0);
    QTimer::singleShot(0, &third, [&third] { third.findChild<QOrviaButton *>(QStringLiteral("cancel"))->click(); });
    QTimer::singleShot(20000, &third, [&third] { third.done(7); });
    QCOMPARE(third.exec(), 0);
    QVERIFY(!third.GetSelectDevice());
}

void TestShellPickers::deviceListDoubleClickAccepts()
{
    TySpDeviceInfo recorder = device(PX_DEVICE_DOROZE_NVR, QStringLiteral("recorder"));
    QVERIFY(m_config->CreateDevice(recorder, false, false));
    SelectDeviceDialog dialog(nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.resize(400, 300);
    bool stayedOpen = false;
    QTimer::singleShot(0, &dialog, [&dialog, &stayedOpen] {
        SelectDeviceTblView *table = dialog.table();
        // Below the last row: nothing.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 32 * 2 + 40));
        stayedOpen = dialog.isVisible();
        const QRect second = table->visualRect(table->model()->index(1, 0));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    });
    // A dialog the clicks did not end ends here, and the checks below say why.
    QTimer::singleShot(20000, &dialog, [&dialog] { dialog.done(7); });
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(stayedOpen);
    QCOMPARE(dialog.GetSelectDevice(), recorder);
    QVERIFY(m_config->DeleteDevice(recorder, false));
}

void TestShellPickers::deviceListEscapeClosesNothing()
{
    SelectDeviceDialog dialog(nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.table()->setFocus();
    QTest::keyClick(dialog.table(), Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    dialog.findChild<QOrviaButton *>(QStringLiteral("close"))->click();
    QVERIFY(!dialog.isVisible());
}

void TestShellPickers::deviceRowTexts()
{
    TySpDeviceInfo none(new DEVICE_INFO);
    none->SetMACAddress(QStringLiteral("NONE"));
    QCOMPARE(SelectTblDelegate::RowText(none), QStringLiteral("None"));
    TySpDeviceInfo lower = device(PX_DEVICE_DOROZE_NVR, QStringLiteral("hall"));
    lower->SetMACAddress(QStringLiteral("none"));
    QCOMPARE(SelectTblDelegate::RowText(lower), QStringLiteral("hall (10.0.0.4)"));
}

QTEST_MAIN(TestShellPickers)
#include "tst_shellpickers.moc"
