// The preferences dialog offscreen over a real configuration hub in a temporary home: the stored
// values each page hands back (read again by a second hub), the checks before anything is kept,
// the order of what OK pushes out, Cancel, the sessions' buffering, the activity log's deletion
// period after any close, the automatic-login values, the gate that opens the dialog, and the
// skin's art on its lists and folder buttons.
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Events/DeviceEventManager.h"
#include "GlyphShape.h"
#include "Preference/PreferenceDialog.h"
#include "Preference/PreferenceOpener.h"
#include "Preference/StatusCheckTarget.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "SessionTestSupport.h"
#include "Shell/AppCommon.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PxLabel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageLogContext>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using UI::QPreferenceDialog;

namespace {

class StatusCheckStandIn : public IStatusCheckTarget
{
public:
    void SetStatusCheckTime(int seconds) override { values << seconds; }
    QList<int> values;
};

// Every field of the record as text, to compare two records whole.
QString Dump(const _PREFERENCE_DATA &d)
{
    QStringList f;
    f << QString::number(d.date_format) << QString::number(d.time_format) << QString::number(d.current_language)
      << d.snapshot_path << d.video_path << QString::number(d.status_check) << QString::number(d.live_stream)
      << QString::number(d.osd_enable) << QString::number(d.osd_record_status) << QString::number(d.osd_camera_name)
      << QString::number(d.osd_datetime) << QString::number(d.osd_event_alert) << QString::number(d.osd_enable_mic)
      << QString::number(d.osd_enable_audio) << QString::number(d.auto_login) << d.auto_login_value1
      << d.auto_login_value2 << QString::number(d.last_session_recovery) << QString::number(d.userinfo_check_logout)
      << QString::number(d.auto_lockLogout_enable) << QString::number(d.auto_lockLogout)
      << QString::number(d.auto_lockLogout_time) << QString::number(d.auto_lockLogout_security_level)
      << QString::number(d.auto_restore_enable) << QString::number(d.live_buffering)
      << QString::number(d.auto_restore_min) << QString::number(d.log_storage_period)
      << QString::number(d.log_output_count) << d.record_path << QString::number(d.record_stream)
      << QString::number(d.record_period) << QString::number(d.record_max_count) << QString::number(d.event_alert)
      << QString::number(d.event_alert_sec) << QString::number(d.side_panel_pos);
    return f.join(QLatin1Char('|'));
}

void SetField(_PREFERENCE_DATA &d, const QString &name, int v)
{
    if (name == QLatin1String("status_check"))
        d.status_check = v;
    else if (name == QLatin1String("osd_event_alert"))
        d.osd_event_alert = v;
    else if (name == QLatin1String("log_storage_period"))
        d.log_storage_period = v;
    else if (name == QLatin1String("log_output_count"))
        d.log_output_count = v;
    else if (name == QLatin1String("record_stream"))
        d.record_stream = v;
    else if (name == QLatin1String("record_period"))
        d.record_period = v;
    else if (name == QLatin1String("auto_lockLogout_time"))
        d.auto_lockLogout_time = v;
    else if (name == QLatin1String("auto_lockLogout"))
        d.auto_lockLogout = static_cast<USER_AUTO_LOCK_N_LOGOUT>(v);
    else if (name == QLatin1String("auto_lockLogout_security_level"))
        d.auto_lockLogout_security_level = v;
    else if (name == QLatin1String("time_format"))
        d.time_format = static_cast<SYSTEM_TIME_FORMAT>(v);
    else if (name == QLatin1String("date_format"))
        d.date_format = static_cast<SYSTEM_DATE_FORMAT>(v);
    else if (name == QLatin1String("current_language"))
        d.current_language = static_cast<SYSTEM_CURRENT_LANGUAGE>(v);
    else if (name == QLatin1String("live_stream"))
        d.live_stream = static_cast<DEVICE_LIVE_STREAM>(v);
    else if (name == QLatin1String("side_panel_pos"))
        d.side_panel_pos = v;
    else if (name == QLatin1String("event_alert_sec"))
        d.event_alert_sec = v;
    else if (name == QLatin1String("auto_restore_min"))
        d.auto_restore_min = v;
    else if (name == QLatin1String("last_session_recovery"))
        d.last_session_recovery = v != 0;
    else if (name == QLatin1String("osd_enable"))
        d.osd_enable = v != 0;
    else if (name == QLatin1String("event_alert"))
        d.event_alert = v != 0;
    else
        QFAIL(qPrintable(QStringLiteral("unknown field ") + name));
}

int GetField(const _PREFERENCE_DATA &d, const QString &name)
{
    if (name == QLatin1String("status_check"))
        return d.status_check;
    if (name == QLatin1String("osd_event_alert"))
        return d.osd_event_alert;
    if (name == QLatin1String("log_storage_period"))
        return d.log_storage_period;
    if (name == QLatin1String("log_output_count"))
        return d.log_output_count;
    if (name == QLatin1String("record_stream"))
        return d.record_stream;
    if (name == QLatin1String("record_period"))
        return d.record_period;
    if (name == QLatin1String("auto_lockLogout_time"))
        return d.auto_lockLogout_time;
    if (name == QLatin1String("auto_lockLogout"))
        return d.auto_lockLogout;
    if (name == QLatin1String("auto_lockLogout_security_level"))
        return d.auto_lockLogout_security_level;
    if (name == QLatin1String("time_format"))
        return d.time_format;
    if (name == QLatin1String("date_format"))
        return d.date_format;
    if (name == QLatin1String("current_language"))
        return d.current_language;
    if (name == QLatin1String("live_stream"))
        return d.live_stream;
    if (name == QLatin1String("side_panel_pos"))
        return d.side_panel_pos;
    if (name == QLatin1String("event_alert_sec"))
        return d.event_alert_sec;
    if (name == QLatin1String("auto_restore_min"))
        return d.auto_restore_min;
    if (name == QLatin1String("last_session_recovery"))
        return d.last_session_recovery;
    if (name == QLatin1String("osd_enable"))
        return d.osd_enable;
    if (name == QLatin1String("event_alert"))
        return d.event_alert;
    return -12345;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

template<typename T>
T *Find(QPreferenceDialog *dialog, int page, const char *name)
{
    T *found = dialog->page(page)->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no control %s on page %d", name, page);
    return found;
}

// Types into a line edit as an operator would, replacing what it holds.
void Retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(edit, text);
}

QStringList g_logLines;
QtMessageHandler g_previousHandler = nullptr;
void Capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_logLines << QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + text;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

class TestPreferenceDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void longFoldersShowFromTheirStart();
    void storedValuesComeBack_data();
    void storedValuesComeBack();
    void firstStartValuesComeBackUnchanged();
    void opensOnSystemAndSwitchesByTheMenu();
    void disabledControlsKeepTheirValues();
    void previewFollowsTheChosenFormats();
    void cancelAndCloseChangeNothing_data();
    void cancelAndCloseChangeNothing();
    void okPushesTheDwellTimeBeforeTheSignal();
    void badInputKeepsEverything_data();
    void badInputKeepsEverything();
    void realMessageBoxNamesThePage();
    void emptyFoldersAreFilledOneByOneInThePageOnly();
    void missingStandardFoldersAreCreatedOnOk();
    void bufferingSwitchesTheSessionsThatDiffer();
    void deletePeriodFollowsAnyClose_data();
    void deletePeriodFollowsAnyClose();
    void onlyPermittedUsersOpenIt();
    void loadingKeepsTheStoredAutoLoginAccount();
    void checkingAutoLoginTakesTheLoggedInUser();
    void autoLoginWithoutAUserRecordStaysOff();
    void autoLoginValuesAreNeverLogged();
    void listsAndFolderButtonsShowTheirArt();
    void controlsFitAndStandApart();

private:
    QPreferenceDialog *open();
    void press(QPreferenceDialog *dialog, const char *button);
    _PREFERENCE_DATA readBack();
    int preferenceEntries();
    QString preferencePath() const { return CPreferenceFile::FilePath(m_config->GetWorkDir()); }
    void store(const _PREFERENCE_DATA &data);

    QTemporaryDir m_root;
    QString m_home;
    QGlobalConfig *m_config = nullptr;
    StatusCheckStandIn m_status;
    QStringList m_messages;
};

void TestPreferenceDialog::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_home = m_root.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_home));
    // The standard pictures and movies folders are below HOME: keep them in the temporary folder.
    qputenv("HOME", m_home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toLocal8Bit());
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).startsWith(m_home));

    QVERIFY(GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    m_config = QGlobalConfig::GetInstance();
    m_config->SetSkinLibrary(GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    QSettings().setValue(QStringLiteral("Accounts/AdministratorLoginID"), QStringLiteral("chief"));
    QSettings().setValue(QStringLiteral("Accounts/AdministratorInitialPassword"), QStringLiteral("Pass-9"));
    QVERIFY2(m_config->init(), qPrintable(m_config->GetInitError()));
    QVERIFY(m_config->GetUserByID(QStringLiteral("chief")));
    for (const auto &account : {std::make_pair("viewer", 1), std::make_pair("zero", 0)}) {
        QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
        user->id = QLatin1String(account.first);
        user->user_name = user->id;
        user->password = QStringLiteral("Look-1");
        user->permission_level = account.second;
        user->authority = 1;
        QVERIFY(m_config->CreateUser(user, false));
    }
    QPreferenceDialog::SetStatusCheckTarget(&m_status);
    QPreferenceDialog::SetMessageSink([this](const QString &text) { m_messages << text; });
}

void TestPreferenceDialog::init()
{
    // Logged in as the login dialog does it: the account and the password as typed.
    m_config->Set_LoginUser(QStringLiteral("chief"), false);
    m_config->SetLoginPassword(QStringLiteral("Pass-9"));
    m_messages.clear();
    m_status.values.clear();
    for (auto location : {QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation})
        QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(location)));
    store(CPreferenceFile::Defaults());
    QDeviceEventManager::GetInstance()->SetEventDwellTime(3);
}

void TestPreferenceDialog::cleanup()
{
    // Nothing of a failed case reaches the next: no dialog, no box.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) && widget->isVisible())
            widget->close();
    }
}

void TestPreferenceDialog::cleanupTestCase()
{
    QPreferenceDialog::SetStatusCheckTarget(nullptr);
    QPreferenceDialog::SetMessageSink({});
    QDeviceEventManager::DestroyInstance();
}

void TestPreferenceDialog::store(const _PREFERENCE_DATA &data)
{
    m_config->m_PreferenceData = data;
    QVERIFY(CPreferenceFile::Write(m_config->GetWorkDir(), data));
}

QPreferenceDialog *TestPreferenceDialog::open()
{
    auto *dialog = new QPreferenceDialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("the dialog was not exposed");
    return dialog;
}

void TestPreferenceDialog::press(QPreferenceDialog *dialog, const char *button)
{
    QOrviaButton *target = dialog->findChild<QOrviaButton *>(QLatin1String(button));
    QVERIFY(target);
    target->click();
}

_PREFERENCE_DATA TestPreferenceDialog::readBack()
{
    // A second hub on the same work folder, started as the program starts.
    QGlobalConfig second;
    if (!second.init())
        qWarning("second hub: %s", qPrintable(second.GetInitError()));
    return second.m_PreferenceData;
}

int TestPreferenceDialog::preferenceEntries()
{
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(-1);
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {m_config->GetWorkDir() + QStringLiteral("/activeLogDatabase.db3"),
                  QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=10 AND user='chief'")});
    if (!sqlite.waitForFinished(30000))
        return -1;
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed().toInt();
}

void TestPreferenceDialog::longFoldersShowFromTheirStart()
{
    const QString deep = m_root.filePath(QStringLiteral("a-rather-long-folder-name/with/videos/of/the/front/door"));
    QVERIFY(QDir().mkpath(deep));
    _PREFERENCE_DATA data = CPreferenceFile::Defaults();
    data.video_path = deep;
    store(data);
    QScopedPointer<QPreferenceDialog> dialog(open());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    auto *field = Find<QOrviaLineEdit>(dialog.data(), 0, "videoFolder");
    QCOMPARE(field->text(), deep);
    QVERIFY(field->fontMetrics().horizontalAdvance(deep) > field->width());
    // The path's start is in view (the cursor at its first letter, by the field's left edge), and
    // the whole path is the tool tip.
    QCOMPARE(field->cursorPosition(), 0);
    const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(cursor.left() < 20, qPrintable(QString::number(cursor.left())));
    QCOMPARE(field->toolTip(), deep);
    press(dialog.data(), "cancel");
}

void TestPreferenceDialog::storedValuesComeBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("status check 45 gives 10") << "status_check" << 45 << 10;
    QTest::newRow("status check 120 stays") << "status_check" << 120 << 120;
    QTest::newRow("event alert 7 gives 3") << "osd_event_alert" << 7 << 3;
    QTest::newRow("event alert 5 stays") << "osd_event_alert" << 5 << 5;
    QTest::newRow("log period 12 gives 3") << "log_storage_period" << 12 << 3;
    QTest::newRow("log period 6 stays") << "log_storage_period" << 6 << 6;
    QTest::newRow("log output 250 gives 100") << "log_output_count" << 250 << 100;
    QTest::newRow("log output 1000 stays") << "log_output_count" << 1000 << 1000;
    QTest::newRow("record stream 0 gives 2") << "record_stream" << 0 << 2;
    QTest::newRow("record stream 1 stays") << "record_stream" << 1 << 1;
    QTest::newRow("record period 7 gives 1") << "record_period" << 7 << 1;
    QTest::newRow("record period 10 stays") << "record_period" << 10 << 10;
    QTest::newRow("idle time 25 gives 10") << "auto_lockLogout_time" << 25 << 10;
    QTest::newRow("idle time 40 stays") << "auto_lockLogout_time" << 40 << 40;
    QTest::newRow("lock kind 1 stays") << "auto_lockLogout" << 1 << 1;
    QTest::newRow("lock kind 4 gives 0") << "auto_lockLogout" << 4 << 0;
    QTest::newRow("security level 0 stays") << "auto_lockLogout_security_level" << 0 << 0;
    QTest::newRow("security level 7 gives 0") << "auto_lockLogout_security_level" << 7 << 0;
    QTest::newRow("time format 0 kept") << "time_format" << 0 << 0;
    QTest::newRow("date format 2 kept") << "date_format" << 2 << 2;
    QTest::newRow("date format 5 gives 0") << "date_format" << 5 << 0;
    QTest::newRow("language 3 kept") << "current_language" << 3 << 3;
    QTest::newRow("live stream 2 kept") << "live_stream" << 2 << 2;
    QTest::newRow("live stream 9 gives 0") << "live_stream" << 9 << 0;
    QTest::newRow("side panel right kept") << "side_panel_pos" << 1 << 1;
    QTest::newRow("side panel 3 shows left") << "side_panel_pos" << 3 << 0;
    QTest::newRow("map seconds 30 kept") << "event_alert_sec" << 30 << 30;
    QTest::newRow("map alert off kept") << "event_alert" << 0 << 0;
    QTest::newRow("osd off kept") << "osd_enable" << 0 << 0;
    QTest::newRow("restore minutes 17 kept") << "auto_restore_min" << 17 << 17;
    QTest::newRow("last session recovery becomes off") << "last_session_recovery" << 1 << 0;
}

void TestPreferenceDialog::storedValuesComeBack()
{
    QFETCH(QString, field);
    QFETCH(int, stored);
    QFETCH(int, expected);
    _PREFERENCE_DATA data = CPreferenceFile::Defaults();
    SetField(data, field, stored);
    store(data);
    QScopedPointer<QPreferenceDialog> dialog(open());
    press(dialog.data(), "ok");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(GetField(m_config->m_PreferenceData, field), expected);
    const _PREFERENCE_DATA back = readBack();
    QCOMPARE(GetField(back, field), expected);
    // Everything else comes back as it was.
    _PREFERENCE_DATA rest = back;
    SetField(rest, field, stored);
    QCOMPARE(Dump(rest), Dump(data));
}

void TestPreferenceDialog::firstStartValuesComeBackUnchanged()
{
    QScopedPointer<QPreferenceDialog> dialog(open());
    // The pages show the first-start values.
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 0, "dateFormat")->currentIndex(), 0);
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 0, "timeFormat")->currentIndex(), 1);
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 0, "language")->currentIndex(), 0);
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 1, "statusCheck")->currentIndex(), 2);
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 1, "liveStream")->currentIndex(), 0);
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 1, "liveBuffering")->currentIndex(), 0);
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 2, "dwellTime")->currentIndex(), 0);
    QVERIFY(Find<QOrviaCheckBox>(dialog.data(), 2, "osdEnable")->IsSelected());
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 4, "storagePeriod")->currentIndex(), 0);
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 4, "outputCount")->currentIndex(), 0);
    QCOMPARE(Find<QOrviaLineEdit>(dialog.data(), 5, "recordFolder")->text(),
             QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 5, "recordStream")->currentIndex(), 1);
    QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 5, "recordPeriod")->currentIndex(), 2);
    QVERIFY(Find<QOrviaCheckBox>(dialog.data(), 6, "eventAlert")->IsSelected());
    QCOMPARE(Find<QOrviaLineEdit>(dialog.data(), 6, "eventAlertSeconds")->text(), QStringLiteral("10"));
    const int before = preferenceEntries();
    press(dialog.data(), "ok");
    QCOMPARE(Dump(readBack()), Dump(CPreferenceFile::Defaults()));
    // OK with nothing changed still announces and logs the change.
    QCOMPARE(preferenceEntries(), before + 1);
    QCOMPARE(m_status.values, QList<int>({30}));
}

void TestPreferenceDialog::opensOnSystemAndSwitchesByTheMenu()
{
    QScopedPointer<QPreferenceDialog> dialog(open());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Preference"));
    QCOMPARE(dialog->currentPage(), 0);
    const QStringList texts {"System", "Device", "Display", "User", "Log", "Emergency Record", "Map"};
    for (int i = 0; i < QPreferenceDialog::PageCount; ++i) {
        QCOMPARE(dialog->menuEntry(i)->text(), texts.at(i));
        QCOMPARE(dialog->menuEntry(i)->isSelected(), i == 0);
    }
    QTest::mouseClick(dialog->menuEntry(6), Qt::LeftButton);
    QCOMPARE(dialog->currentPage(), 6);
    for (int i = 0; i < QPreferenceDialog::PageCount; ++i)
        QCOMPARE(dialog->menuEntry(i)->isSelected(), i == 6);
    // The places the desktop test clicks: menu entries 40 pixels high from 10 below the title
    // strip, the pages right of the 200-pixel menu.
    for (int i = 0; i < QPreferenceDialog::PageCount; ++i)
        QCOMPARE(dialog->menuEntry(i)->geometry().translated(
                     dialog->menuEntry(i)->parentWidget()->mapTo(dialog.data(), QPoint(0, 0))),
                 QRect(0, 43 + 10 + 40 * i, 200, 40));
    QCOMPARE(dialog->page(2)->mapTo(dialog.data(), QPoint(0, 0)), QPoint(200, 43));
    const auto placeOf = [&](int page, QWidget *control) {
        QTest::mouseClick(dialog->menuEntry(page), Qt::LeftButton);
        QCoreApplication::processEvents();
        return QRect(control->mapTo(dialog->page(page), QPoint(0, 0)), control->size());
    };
    QCOMPARE(placeOf(2, Find<QOrviaCombobox>(dialog.data(), 2, "dwellTime")), QRect(111, 312, 255, 34));
    QCOMPARE(placeOf(1, Find<QOrviaCombobox>(dialog.data(), 1, "liveBuffering")), QRect(111, 268, 255, 34));
    const QRect seconds = placeOf(6, Find<QOrviaLineEdit>(dialog.data(), 6, "eventAlertSeconds"));
    QCOMPARE(seconds.top(), 70);
    QCOMPARE(seconds.right(), 424 - 32 - 1);
    QVERIFY2(seconds.left() < 300, qPrintable(QStringLiteral("field from %1").arg(seconds.left())));
    QCOMPARE(dialog->page(6)->width(), 424);
    // The dialog takes the size of its tallest page.
    QCOMPARE(dialog->size(), QSize(200 + 424, 43 + 728 + 1 + 50));
}

void TestPreferenceDialog::disabledControlsKeepTheirValues()
{
    _PREFERENCE_DATA data = CPreferenceFile::Defaults();
    data.osd_enable = false;
    data.osd_camera_name = false;
    data.event_alert = false;
    data.event_alert_sec = 45;
    data.auto_lockLogout_enable = true;
    data.auto_lockLogout_time = 30;
    store(data);
    QScopedPointer<QPreferenceDialog> dialog(open());
    // The on-screen display's items are greyed out but show what is stored.
    QOrviaCheckBox *name = Find<QOrviaCheckBox>(dialog.data(), 2, "osdCameraName");
    QVERIFY(!name->isEnabled());
    QVERIFY(!name->IsSelected());
    QVERIFY(!Find<QOrviaCheckBox>(dialog.data(), 2, "osdRecordStatus")->isEnabled());
    Find<QOrviaCheckBox>(dialog.data(), 2, "osdEnable")->SetSelect(true);
    QVERIFY(name->isEnabled());
    Find<QOrviaCheckBox>(dialog.data(), 2, "osdEnable")->SetSelect(false);
    // The map's seconds field is greyed out with the alert off and still shows the seconds.
    QOrviaLineEdit *seconds = Find<QOrviaLineEdit>(dialog.data(), 6, "eventAlertSeconds");
    QVERIFY(!seconds->isEnabled());
    QCOMPARE(seconds->text(), QStringLiteral("45"));
    // The lock switch greys out kind and idle time, not the security level.
    Find<QOrviaCheckBox>(dialog.data(), 3, "lockEnable")->SetSelect(false);
    QVERIFY(!Find<QOrviaCombobox>(dialog.data(), 3, "lockKind")->isEnabled());
    QVERIFY(!Find<QOrviaCombobox>(dialog.data(), 3, "lockTime")->isEnabled());
    QVERIFY(Find<QOrviaCombobox>(dialog.data(), 3, "securityLevel")->isEnabled());
    press(dialog.data(), "ok");
    const _PREFERENCE_DATA back = readBack();
    QVERIFY(!back.osd_enable);
    QVERIFY(!back.osd_camera_name);
    QVERIFY(back.osd_record_status);
    QVERIFY(!back.event_alert);
    QCOMPARE(back.event_alert_sec, 45);
    QVERIFY(!back.auto_lockLogout_enable);
    QCOMPARE(back.auto_lockLogout_time, 30);
}

void TestPreferenceDialog::previewFollowsTheChosenFormats()
{
    QScopedPointer<QPreferenceDialog> dialog(open());
    QLabel *preview = Find<QLabel>(dialog.data(), 0, "preview");
    // First-start formats: year first, 24 hours.
    QVERIFY2(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$")).match(preview->text()).hasMatch(),
        qPrintable(preview->text()));
    Find<QOrviaCombobox>(dialog.data(), 0, "dateFormat")->selectIndex(1);
    Find<QOrviaCombobox>(dialog.data(), 0, "timeFormat")->selectIndex(0);
    const QRegularExpression dayFirst(QStringLiteral("^\\d{2}-\\d{2}-\\d{4} (AM|PM|am|pm) \\d{2}:\\d{2}$"));
    QTRY_VERIFY_WITH_TIMEOUT(dayFirst.match(preview->text()).hasMatch(), 3000);
    QCOMPARE(preview->text().left(2), QDate::currentDate().toString(QStringLiteral("dd")));
}

void TestPreferenceDialog::cancelAndCloseChangeNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("the close button") << "close";
}

void TestPreferenceDialog::cancelAndCloseChangeNothing()
{
    QFETCH(QString, button);
    const QByteArray file = ReadFile(preferencePath());
    const QString record = Dump(m_config->m_PreferenceData);
    const int entries = preferenceEntries();
    QScopedPointer<QPreferenceDialog> dialog(open());
    Find<QOrviaCombobox>(dialog.data(), 0, "dateFormat")->selectIndex(2);
    Find<QOrviaCombobox>(dialog.data(), 1, "statusCheck")->selectIndex(5);
    Find<QOrviaCombobox>(dialog.data(), 2, "dwellTime")->selectIndex(2);
    Find<QOrviaCheckBox>(dialog.data(), 3, "lockEnable")->SetSelect(true);
    Find<QOrviaCombobox>(dialog.data(), 4, "storagePeriod")->selectIndex(3);
    Find<QOrviaCombobox>(dialog.data(), 5, "recordPeriod")->selectIndex(3);
    Retype(Find<QOrviaLineEdit>(dialog.data(), 6, "eventAlertSeconds"), QStringLiteral("99"));
    press(dialog.data(), button.toLatin1().constData());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Dump(m_config->m_PreferenceData), record);
    QVERIFY(ReadFile(preferencePath()) == file);
    QCOMPARE(preferenceEntries(), entries);
    QCOMPARE(QDeviceEventManager::GetInstance()->GetEventDwellTime(), 3000);
    QCOMPARE(m_status.values, QList<int>());
}

void TestPreferenceDialog::okPushesTheDwellTimeBeforeTheSignal()
{
    int emitted = 0;
    int dwellAtSignal = -1;
    int recordAtSignal = -1;
    const QMetaObject::Connection watch = connect(m_config, &QGlobalConfig::signalPreferenceChange, this, [&] {
        ++emitted;
        dwellAtSignal = QDeviceEventManager::GetInstance()->GetEventDwellTime();
        recordAtSignal = m_config->m_PreferenceData.osd_event_alert;
    });
    const int entries = preferenceEntries();
    QScopedPointer<QPreferenceDialog> dialog(open());
    Find<QOrviaCombobox>(dialog.data(), 2, "dwellTime")->selectIndex(2);
    Find<QOrviaCombobox>(dialog.data(), 1, "statusCheck")->selectIndex(3);
    press(dialog.data(), "ok");
    disconnect(watch);
    QCOMPARE(emitted, 1);
    QCOMPARE(dwellAtSignal, 10000);
    QCOMPARE(recordAtSignal, 10);
    QCOMPARE(m_status.values, QList<int>({60}));
    QCOMPARE(preferenceEntries(), entries + 1);
    QCOMPARE(readBack().osd_event_alert, 10);
}

void TestPreferenceDialog::badInputKeepsEverything_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("words");
    const QStringList map {"Map", "Event Time (s)"};
    const QStringList user {"User", "Automatic Restore"};
    QTest::newRow("map seconds empty") << 0 << 6 << map;
    QTest::newRow("map seconds 0") << 1 << 6 << map;
    QTest::newRow("restore minutes empty") << 2 << 3 << user;
    QTest::newRow("restore minutes 0") << 3 << 3 << user;
    QTest::newRow("restore minutes 75 unfinished") << 4 << 3 << user;
    QTest::newRow("snapshot folder missing") << 5 << 0 << QStringList {"System", "Snapshot", "does not exist"};
    QTest::newRow("video folder not writable") << 6 << 0 << QStringList {"System", "Video", "cannot be written"};
    QTest::newRow("record folder is a file")
        << 7 << 5 << QStringList {"Emergency Record", "Storage Path", "is not a folder"};
    QTest::newRow("record folder not writable")
        << 8 << 5 << QStringList {"Emergency Record", "Storage Path", "cannot be written"};
    QTest::newRow("preferences file is a folder") << 9 << 2 << QStringList {"Preference.xml", "could not be saved"};
}

void TestPreferenceDialog::badInputKeepsEverything()
{
    QFETCH(int, kind);
    QFETCH(int, page);
    QFETCH(QStringList, words);
    _PREFERENCE_DATA data = CPreferenceFile::Defaults();
    const QString aFile = m_root.filePath(QStringLiteral("plain-file"));
    {
        QFile plain(aFile);
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    // Folders the pages cannot check: they come from a stored file.
    if (kind == 5)
        data.snapshot_path = m_root.filePath(QStringLiteral("no-such-folder"));
    else if (kind == 6)
        data.video_path = QStringLiteral("/proc");
    else if (kind == 7)
        data.record_path = aFile;
    else if (kind == 8)
        data.record_path = QStringLiteral("/proc/self");
    store(data);
    if (kind == 9) {
        QVERIFY(QFile::remove(preferencePath()));
        QVERIFY(QDir().mkdir(preferencePath()));
    }

    // A session whose buffering OK would switch.
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("catalogue"))));
    CCatalogueHub catalogue(m_root.filePath(QStringLiteral("catalogue")));
    CXDIManager *registry = GetXDIManager();
    registry->SetGlobalConfig(&catalogue);
    CXDIManage *session = registry->Add(PX_DEVICE_ONVIF_CAMERA, QGlobalConfig::CreateGUID(), 100, false);
    QVERIFY(session);
    session->SetLiveBuffering(false);

    const QByteArray file = kind == 9 ? QByteArray() : ReadFile(preferencePath());
    const QString record = Dump(m_config->m_PreferenceData);
    const int entries = preferenceEntries();
    QScopedPointer<QPreferenceDialog> dialog(open());
    Find<QOrviaCombobox>(dialog.data(), 2, "dwellTime")->selectIndex(2);
    Find<QOrviaCombobox>(dialog.data(), 1, "liveBuffering")->selectIndex(1);
    if (kind == 0 || kind == 1)
        Retype(Find<QOrviaLineEdit>(dialog.data(), 6, "eventAlertSeconds"),
               kind == 0 ? QString() : QStringLiteral("0"));
    if (kind >= 2 && kind <= 4) {
        Find<QOrviaCheckBox>(dialog.data(), 3, "restoreEnable")->SetSelect(true);
        const QStringList texts {QString(), QStringLiteral("0"), QStringLiteral("75")};
        Retype(Find<QOrviaLineEdit>(dialog.data(), 3, "restoreMinutes"), texts.at(kind - 2));
    }
    QTest::mouseClick(dialog->menuEntry(2), Qt::LeftButton);
    press(dialog.data(), "ok");

    QCOMPARE(m_messages.size(), 1);
    for (const QString &word : words)
        QVERIFY2(m_messages.first().contains(word), qPrintable(m_messages.first()));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->currentPage(), page);
    QVERIFY(dialog->menuEntry(page)->isSelected());
    QCOMPARE(Dump(m_config->m_PreferenceData), record);
    if (kind == 9)
        QVERIFY(QFileInfo(preferencePath()).isDir());
    else
        QVERIFY(ReadFile(preferencePath()) == file);
    QCOMPARE(preferenceEntries(), entries);
    QCOMPARE(QDeviceEventManager::GetInstance()->GetEventDwellTime(), 3000);
    QVERIFY(!session->IsLiveBuffering());
    QCOMPARE(m_status.values, QList<int>());

    press(dialog.data(), "cancel");
    registry->DeleteAll();
    registry->SetGlobalConfig(m_config);
    if (kind == 9)
        QVERIFY(QDir().rmdir(preferencePath()));
}

void TestPreferenceDialog::realMessageBoxNamesThePage()
{
    QPreferenceDialog::SetMessageSink({});
    QScopedPointer<QPreferenceDialog> dialog(open());
    Retype(Find<QOrviaLineEdit>(dialog.data(), 6, "eventAlertSeconds"), QString());
    QString seen;
    QTimer::singleShot(0, this, [&seen] {
        QTRY_VERIFY(qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget()));
        auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        seen = box->windowTitle();
        box->firstButton()->click();
    });
    press(dialog.data(), "ok");
    QPreferenceDialog::SetMessageSink([this](const QString &text) { m_messages << text; });
    QVERIFY2(seen.contains(QLatin1String("Map")) && seen.contains(QLatin1String("Event Time (s)")), qPrintable(seen));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->currentPage(), 6);
}

void TestPreferenceDialog::emptyFoldersAreFilledOneByOneInThePageOnly()
{
    const QString own = m_root.filePath(QStringLiteral("own-videos"));
    QVERIFY(QDir().mkpath(own));
    _PREFERENCE_DATA data = CPreferenceFile::Defaults();
    data.snapshot_path.clear();
    data.video_path = own;
    data.record_path.clear();
    store(data);
    {
        QScopedPointer<QPreferenceDialog> dialog(open());
        QCOMPARE(Find<QOrviaLineEdit>(dialog.data(), 0, "snapshotFolder")->text(),
                 QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QCOMPARE(Find<QOrviaLineEdit>(dialog.data(), 0, "videoFolder")->text(), own);
        // The record is the stored one while the dialog is open, and after Cancel.
        QCOMPARE(m_config->m_PreferenceData.snapshot_path, QString());
        QCOMPARE(m_config->m_PreferenceData.record_path, QString());
        press(dialog.data(), "cancel");
        QCOMPARE(Dump(m_config->m_PreferenceData), Dump(data));
    }
    QScopedPointer<QPreferenceDialog> dialog(open());
    press(dialog.data(), "ok");
    const _PREFERENCE_DATA back = readBack();
    QCOMPARE(back.snapshot_path, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    QCOMPARE(back.video_path, own);
    QCOMPARE(back.record_path, QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
}

void TestPreferenceDialog::missingStandardFoldersAreCreatedOnOk()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QVERIFY(QDir(pictures).removeRecursively());
    QVERIFY(QDir(movies).removeRecursively());
    {
        QScopedPointer<QPreferenceDialog> dialog(open());
        press(dialog.data(), "cancel");
        QVERIFY(!QFileInfo::exists(pictures));
    }
    QScopedPointer<QPreferenceDialog> dialog(open());
    press(dialog.data(), "ok");
    QCOMPARE(m_messages, QStringList());
    QVERIFY(!dialog->isVisible());
    QVERIFY(QFileInfo(pictures).isDir());
    QVERIFY(QFileInfo(movies).isDir());
    QCOMPARE(readBack().snapshot_path, pictures);
}

void TestPreferenceDialog::bufferingSwitchesTheSessionsThatDiffer()
{
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("catalogue"))));
    CCatalogueHub catalogue(m_root.filePath(QStringLiteral("catalogue")));
    CXDIManager *registry = GetXDIManager();
    registry->SetGlobalConfig(&catalogue);
    // Two sessions over the skeleton plug-in, one buffering already.
    CXDIManage *on = registry->Add(PX_DEVICE_ONVIF_CAMERA, QGlobalConfig::CreateGUID(), 100, false);
    CXDIManage *off = registry->Add(PX_DEVICE_ONVIF_CAMERA, QGlobalConfig::CreateGUID(), 100, false);
    QVERIFY(on && off);
    on->SetLiveBuffering(true);
    off->SetLiveBuffering(false);
    {
        QScopedPointer<QPreferenceDialog> dialog(open());
        Find<QOrviaCombobox>(dialog.data(), 1, "liveBuffering")->selectIndex(1);
        press(dialog.data(), "ok");
    }
    QVERIFY(on->IsLiveBuffering());
    QVERIFY(off->IsLiveBuffering());
    QCOMPARE(readBack().live_buffering, true);
    {
        QScopedPointer<QPreferenceDialog> dialog(open());
        QCOMPARE(Find<QOrviaCombobox>(dialog.data(), 1, "liveBuffering")->currentIndex(), 1);
        Find<QOrviaCombobox>(dialog.data(), 1, "liveBuffering")->selectIndex(0);
        press(dialog.data(), "ok");
    }
    QVERIFY(!on->IsLiveBuffering());
    QVERIFY(!off->IsLiveBuffering());
    registry->DeleteAll();
    registry->SetGlobalConfig(m_config);
    // Without sessions the step does nothing.
    QScopedPointer<QPreferenceDialog> dialog(open());
    press(dialog.data(), "ok");
    QVERIFY(!dialog->isVisible());
}

void TestPreferenceDialog::deletePeriodFollowsAnyClose_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("months");
    QTest::newRow("OK with 6 months") << "ok" << 6;
    QTest::newRow("Cancel") << "cancel" << 3;
    QTest::newRow("the close button") << "close" << 3;
}

void TestPreferenceDialog::deletePeriodFollowsAnyClose()
{
    QFETCH(QString, button);
    QFETCH(int, months);
    Database::QActiveLogDatabase::GetInstance()->SetDeletePeriod(-1);
    QTimer::singleShot(0, this, [this, button] {
        QTRY_VERIFY(qobject_cast<QPreferenceDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QPreferenceDialog *>(QApplication::activeModalWidget());
        Find<QOrviaCombobox>(dialog, 4, "storagePeriod")->selectIndex(3);
        dialog->findChild<QOrviaButton *>(button)->click();
    });
    QVERIFY(UI::OpenPreferenceDialog());
    QCOMPARE(Database::QActiveLogDatabase::GetInstance()->GetDeletePeriod(), months);
    QCOMPARE(m_config->m_PreferenceData.log_storage_period, months);
}

void TestPreferenceDialog::onlyPermittedUsersOpenIt()
{
    const auto opens = [this](const QString &login) {
        m_config->Set_LoginUser(login, false);
        bool shown = false;
        QTimer::singleShot(0, this, [&shown] {
            if (auto *dialog = qobject_cast<QPreferenceDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->findChild<QOrviaButton *>(QStringLiteral("cancel"))->click();
            }
        });
        const bool opened = UI::OpenPreferenceDialog();
        QCoreApplication::processEvents();
        return opened && shown;
    };
    QVERIFY(!opens(QString()));
    QVERIFY(!opens(QStringLiteral("viewer")));
    QVERIFY(!opens(QStringLiteral("ghost")));
    QVERIFY(opens(QStringLiteral("zero")));
    QVERIFY(opens(QStringLiteral("chief")));
}

void TestPreferenceDialog::loadingKeepsTheStoredAutoLoginAccount()
{
    _PREFERENCE_DATA data = CPreferenceFile::Defaults();
    data.auto_login = true;
    data.auto_login_value1 = QStringLiteral("zero");
    data.auto_login_value2 = QStringLiteral("Look-1");
    store(data);
    QScopedPointer<QPreferenceDialog> dialog(open());
    QVERIFY(Find<QOrviaCheckBox>(dialog.data(), 3, "autoLogin")->IsSelected());
    press(dialog.data(), "ok");
    const _PREFERENCE_DATA back = readBack();
    QVERIFY(back.auto_login);
    QCOMPARE(back.auto_login_value1, QStringLiteral("zero"));
    QCOMPARE(back.auto_login_value2, QStringLiteral("Look-1"));
}

void TestPreferenceDialog::checkingAutoLoginTakesTheLoggedInUser()
{
    {
        QScopedPointer<QPreferenceDialog> dialog(open());
        Find<QOrviaCheckBox>(dialog.data(), 3, "autoLogin")->SetSelect(true);
        press(dialog.data(), "ok");
    }
    _PREFERENCE_DATA back = readBack();
    QVERIFY(back.auto_login);
    QCOMPARE(back.auto_login_value1, QStringLiteral("chief"));
    QCOMPARE(back.auto_login_value2, QStringLiteral("Pass-9"));
    // Checking and unchecking keeps the account and turns the flag off.
    store(CPreferenceFile::Defaults());
    QScopedPointer<QPreferenceDialog> dialog(open());
    QOrviaCheckBox *box = Find<QOrviaCheckBox>(dialog.data(), 3, "autoLogin");
    box->SetSelect(true);
    box->SetSelect(false);
    press(dialog.data(), "ok");
    back = readBack();
    QVERIFY(!back.auto_login);
    QCOMPARE(back.auto_login_value1, QStringLiteral("chief"));
}

void TestPreferenceDialog::autoLoginWithoutAUserRecordStaysOff()
{
    m_config->Set_LoginUser(QStringLiteral("ghost"), false);
    QScopedPointer<QPreferenceDialog> dialog(open());
    QOrviaCheckBox *box = Find<QOrviaCheckBox>(dialog.data(), 3, "autoLogin");
    box->SetSelect(true);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(QLatin1String("User: Automatic login")), qPrintable(m_messages.first()));
    QVERIFY(!box->IsSelected());
    m_messages.clear();
    press(dialog.data(), "ok");
    QCOMPARE(m_messages, QStringList());
    const _PREFERENCE_DATA back = readBack();
    QVERIFY(!back.auto_login);
    QCOMPARE(back.auto_login_value1, QString());
}

void TestPreferenceDialog::autoLoginValuesAreNeverLogged()
{
    QLoggingCategory::setFilterRules(QStringLiteral("ruridure.*.debug=true"));
    g_logLines.clear();
    g_previousHandler = qInstallMessageHandler(Capture);
    {
        QScopedPointer<QPreferenceDialog> dialog(open());
        Find<QOrviaCheckBox>(dialog.data(), 3, "autoLogin")->SetSelect(true);
        Retype(Find<QOrviaLineEdit>(dialog.data(), 6, "eventAlertSeconds"), QString());
        press(dialog.data(), "ok"); // refused: logged
        Retype(Find<QOrviaLineEdit>(dialog.data(), 6, "eventAlertSeconds"), QStringLiteral("12"));
        press(dialog.data(), "ok");
    }
    readBack();
    qInstallMessageHandler(g_previousHandler);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(!g_logLines.isEmpty());
    for (const QString &line : qAsConst(g_logLines))
        QVERIFY2(!line.contains(QLatin1String("Pass-9")), qPrintable(line));
}

// Every list of every page shows the skin's drop-down arrow at its right end (the skin once drew a
// close cross there), and the folder buttons a folder (once the word "folder" in a box), whole.
void TestPreferenceDialog::listsAndFolderButtonsShowTheirArt()
{
    QScopedPointer<QPreferenceDialog> dialog(open());
    const QColor glyph = *m_config->GetSkinLibrary()->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(8));
    int lists = 0;
    QStringList folders;
    for (int page = 0; page < QPreferenceDialog::PageCount; ++page) {
        QTest::mouseClick(dialog->menuEntry(page), Qt::LeftButton);
        QCoreApplication::processEvents();
        for (QOrviaCombobox *list : dialog->page(page)->findChildren<QOrviaCombobox *>()) {
            if (!list->isVisible() || !list->isEnabled())
                continue;
            const QImage face = list->grab().toImage();
            const GlyphShape arrow(face, QRect(face.width() - 40, 0, 40, face.height()), glyph);
            QVERIFY2(arrow.isDownArrow(), qPrintable(list->objectName()));
            ++lists;
        }
        for (QOrviaButton *button : dialog->page(page)->findChildren<QOrviaButton *>()) {
            if (!button->objectName().endsWith(QLatin1String("FolderButton")))
                continue;
            const QImage face = button->grab().toImage();
            const GlyphShape folder(face, face.rect(), glyph);
            QVERIFY2(folder.isFolder(), qPrintable(button->objectName()));
            QVERIFY(face.rect().adjusted(1, 1, -1, -1).contains(folder.box()));
            folders << button->objectName();
        }
    }
    // The default record leaves 13 lists enabled (the automatic lock's wait for its check box).
    QVERIFY2(lists >= 13, qPrintable(QString::number(lists)));
    folders.sort();
    QCOMPARE(folders, QStringList({"recordFolderButton", "snapshotFolderButton", "videoFolderButton"}));
}

// What a newcomer saw broken: two check boxes of one row run together (a text into the next box),
// the clock preview lower than its letters, the map page's check box cut at its row's foot.
void TestPreferenceDialog::controlsFitAndStandApart()
{
    QScopedPointer<QPreferenceDialog> dialog(open());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QTest::mouseClick(dialog->menuEntry(2), Qt::LeftButton);
    QCoreApplication::processEvents();
    const QList<QPair<const char *, const char *>> rows {{"osdRecordStatus", "osdDatetime"}, {"osdMic", "osdAudio"}};
    for (const auto &row : rows) {
        QWidget *left = Find<QWidget>(dialog.data(), 2, row.first);
        QWidget *right = Find<QWidget>(dialog.data(), 2, row.second);
        QVERIFY(left && right);
        const int gap
            = right->mapTo(dialog.data(), QPoint()).x() - left->mapTo(dialog.data(), QPoint(left->width(), 0)).x();
        QVERIFY2(gap >= 16, qPrintable(QStringLiteral("%1 px between %2 and %3").arg(gap).arg(row.first, row.second)));
    }
    auto *preview = Find<QLabel>(dialog.data(), 0, "preview");
    QVERIFY(preview);
    QVERIFY2(preview->height() >= preview->fontMetrics().ascent() + preview->fontMetrics().descent(),
             qPrintable(QString::number(preview->height())));
    QTest::mouseClick(dialog->menuEntry(6), Qt::LeftButton);
    QCoreApplication::processEvents();
    QWidget *alert = Find<QWidget>(dialog.data(), 6, "eventAlert");
    QVERIFY(alert);
    for (QWidget *child : alert->findChildren<QWidget *>())
        QVERIFY2(alert->rect().contains(child->geometry()),
                 qPrintable(QStringLiteral("%1 %2x%3 in %4x%5")
                                .arg(child->metaObject()->className())
                                .arg(child->width())
                                .arg(child->height())
                                .arg(alert->width())
                                .arg(alert->height())));
    press(dialog.data(), "cancel");
}

QTEST_MAIN(TestPreferenceDialog)
#include "tst_preferencedialog.moc"
