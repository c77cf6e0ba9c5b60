// The operator's session as the embedded main panel carries it, offscreen through its real
// dialogs: the program lock and unlock, the idle lock and logout, the tabs a login closes, the
// screen each user gets back at his next login, the logout that a change of users in the Setup
// window brings, and what a Save in that window stored when the idle check drops it. The activity
// log is read back with sqlite3.
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Database/ActiveLogStruct.h"
#include "Device/DeviceType.h"
#include "Events/DeviceEventManager.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/ProgramLogin.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/TabWidget.h"
#include "MainFrame/TitlebarEx.h"
#include "MainWindowTest.h"
#include "Shell/AppCommon.h"
#include "Shell/Ruridure.h"
#include "TestRequire.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxToolBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;
using REZEZIVED2::TabWidget;

namespace {

using Step = std::function<bool(QWidget *)>;

// Runs `open`, which runs a modal dialog, and drives that dialog with `steps` one after the
// other: each is called with the active modal widget every 20 ms until it returns true. False
// when the dialog ended before every step had run, or a step waited 10 s (the dialog is then
// closed, so that the test goes on to fail instead of hanging).
bool driveModal(const std::function<void()> &open, const QList<Step> &steps)
{
    int done = 0;
    QDeadlineTimer deadline(10000);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (deadline.hasExpired()) {
            timer.stop();
            if (modal)
                modal->close();
            return;
        }
        if (modal && done < steps.size() && steps.at(done)(modal)) {
            ++done;
            deadline.setRemainingTime(10000);
        }
    });
    timer.start(20);
    open();
    timer.stop();
    return done == steps.size();
}

QLineEdit *field(QWidget *dialog, bool password)
{
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        if ((edit->echoMode() == QLineEdit::Password) == password)
            return edit;
    }
    return nullptr;
}

QString errorLine(QWidget *dialog)
{
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text().startsWith(QLatin1String("Invalid")) || label->text().startsWith(QLatin1String("Please")))
            return label->text();
    }
    return QString();
}

// Types into the dialog's two fields (a disabled ID field is left as it is) and confirms.
void confirm(QWidget *dialog, const QString &id, const QString &password)
{
    if (field(dialog, false)->isEnabled())
        field(dialog, false)->setText(id);
    field(dialog, true)->setText(password);
    dialog->findChild<QPushButton *>(QStringLiteral("ok"))->click();
}

template<typename Dialog>
Step typeInto(const QString &id, const QString &password)
{
    return [id, password](QWidget *modal) {
        if (!qobject_cast<Dialog *>(modal))
            return false;
        confirm(modal, id, password);
        return true;
    };
}

// The refusal shows on the error line; then the next try.
Step afterRefusal(const QString &id, const QString &password)
{
    return [id, password](QWidget *modal) {
        if (errorLine(modal) != QLatin1String("Invalid User ID or Password"))
            return false;
        confirm(modal, id, password);
        return true;
    };
}

} // namespace

class TestShellSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void lockDialogLocksAndUnlocksForTheLoggedInUserOnly();
    void cancelledLockDialogChangesNothing();
    void aDetachedWindowLocksToo();
    void idleCheckLocksOrLogsOut_data();
    void idleCheckLocksOrLogsOut();
    void loginClosesTheTabsTheUserMayNotSee_data();
    void loginClosesTheTabsTheUserMayNotSee();
    void eachUserGetsBackTheScreenHeLeft();
    void setupCloseLogsOutOnlyForChangedUsers_data();
    void setupCloseLogsOutOnlyForChangedUsers();
    void idleCheckAfterASaveKeepsWhatWasSaved_data();
    void idleCheckAfterASaveKeepsWhatWasSaved();
    void idleCheckWaitsForANestedLoop();
    void idleCheckWaitsForTheStartupFavourite();
    void idleCheckLeavesTheProgramsReportUp();
    void aFlushedLogIsInItsFile();

private:
    // The system log entries written since init(), as "kind:login ID", oldest first.
    QStringList systemLogSinceInit();
    // The user log's logins and logouts since init(), as "kind:login ID", oldest first.
    QStringList userSessionLogSinceInit();
    // "log:`column`" of the entries since init() that match `where`, oldest first.
    QStringList logSinceInit(const QString &where, const QString &column);
    bool locked() const;
    void idleChecks(int count);
    // The idle check set to lock after a minute of a still pointer.
    void idleLockAfterAMinute();

    QGlobalConfig *m_config = nullptr;
    MainPanel *m_panel = nullptr;
    QString m_logMark;
};

void TestShellSession::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("sqlite3"));
    GUI_SKIN::CSkinEntry *skin
        = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    m_config = QGlobalConfig::GetInstance();
    m_config->SetSkinLibrary(skin);
    QSettings().setValue(QStringLiteral("Accounts/AdministratorLoginID"), QStringLiteral("chief"));
    QSettings().setValue(QStringLiteral("Accounts/AdministratorInitialPassword"), QStringLiteral("Pass-9"));
    QVERIFY2(m_config->init(), qPrintable(m_config->GetInitError()));
    QSharedPointer<_PX_USER_INFO> viewer(new _PX_USER_INFO);
    viewer->id = QStringLiteral("viewer");
    viewer->user_name = viewer->id;
    viewer->password = QStringLiteral("Look-1");
    viewer->permission_level = 1;
    viewer->authority = 0x0001; // live only
    QVERIFY(m_config->CreateUser(viewer, false));

    Ruridure *window = Ruridure::GetInstance();
    window->m_pSkinEntry = skin;
    m_config->SetVxContainer(window);
    QVERIFY(window->createWidgets());
    m_panel = window->GetMainPanel(0);
    QVERIFY(m_panel);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->SetFirstLogin(false); // no default tabs and no restore question
}

void TestShellSession::init()
{
    if (!m_config->IsLogined() || m_config->Get_LoginUser() != QLatin1String("chief")) {
        m_panel->slotProcessTryLogin(QStringLiteral("chief"), QStringLiteral("Pass-9"));
        QVERIFY(m_config->IsLogined());
    }
    if (locked()) {
        m_config->SetProgramLock(false);
        Ruridure::GetInstance()->slotScreenLockChange(false);
        QTRY_VERIFY(m_panel->isEnabled());
    }
    m_config->m_PreferenceData.auto_lockLogout_enable = false;
    m_config->m_PreferenceData.auto_lockLogout_security_level = 0;
    QVERIFY(Ruridure::FlushActivityLog(10000));
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"),
                  m_config->GetWorkDir() + QStringLiteral("/activeLogDatabase.db3"),
                  QStringLiteral("SELECT coalesce(max(seq), 0) FROM tlb_log")});
    QVERIFY(sqlite.waitForFinished(20000));
    m_logMark = QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    QVERIFY(!m_logMark.isEmpty());
}

QStringList TestShellSession::systemLogSinceInit()
{
    return logSinceInit(QStringLiteral("category=0"), QStringLiteral("etc"));
}

QStringList TestShellSession::userSessionLogSinceInit()
{
    return logSinceInit(QStringLiteral("category=1 AND log IN (%1, %2)").arg(USER_LOG_LOGIN).arg(USER_LOG_LOGOUT),
                        QStringLiteral("user"));
}

QStringList TestShellSession::logSinceInit(const QString &where, const QString &column)
{
    if (!Ruridure::FlushActivityLog(10000))
        return {QStringLiteral("the activity log did not write")};
    QProcess sqlite;
    // The writer may hold the database for a moment: sqlite3 waits for it instead of failing.
    sqlite.start(QStringLiteral("sqlite3"),
                 {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"),
                  m_config->GetWorkDir() + QStringLiteral("/activeLogDatabase.db3"),
                  QStringLiteral("SELECT log || ':' || %1 FROM tlb_log WHERE %2 AND seq>%3 ORDER BY seq")
                      .arg(column, where, m_logMark)});
    sqlite.waitForFinished(20000);
    return QString::fromUtf8(sqlite.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Locked as the operator sees it: the hub's state, the main window's title bar, the panel and
// its display surfaces (the last three follow through queued signals).
bool TestShellSession::locked() const
{
    bool surfaces = true;
    m_panel->forEachDisplay([&surfaces](DispPanel *display) { surfaces = surfaces && display->IsLocked(); });
    return m_config->IsProgramLocked() && Ruridure::GetInstance()->GetTitleBar()->isScreenLock()
        && !m_panel->isEnabled() && surfaces;
}

void TestShellSession::idleChecks(int count)
{
    for (int i = 0; i < count; ++i)
        m_panel->slotAutoLockLogout();
}

void TestShellSession::idleLockAfterAMinute()
{
    _PREFERENCE_DATA &preference = m_config->m_PreferenceData;
    preference.auto_lockLogout_enable = true;
    preference.auto_lockLogout = AUTO_LOCK;
    preference.auto_lockLogout_time = 1;
    QCursor::setPos(400, 300);
}

// Only the logged-in user's own password locks and unlocks; each refusal is logged as a failed
// lock, and the unlock dialog of security level 1 holds the user's ID fixed.
void TestShellSession::lockDialogLocksAndUnlocksForTheLoggedInUserOnly()
{
    const auto title
        = [](const QString &text) { return [text](QWidget *modal) { return modal->windowTitle() == text; }; };
    QVERIFY(driveModal([this] { m_panel->slotNewScreenLock(); },
                       {title(QStringLiteral("Program Lock")),
                        typeInto<UI::QProgramLockLogin>(QStringLiteral("chief"), QStringLiteral("pass-9")),
                        // Another user's own correct password does not do either.
                        afterRefusal(QStringLiteral("viewer"), QStringLiteral("Look-1")),
                        afterRefusal(QStringLiteral("chief"), QStringLiteral("Pass-9"))}));
    QVERIFY(!m_panel->lockDialog());
    QTRY_VERIFY(locked());

    m_config->m_PreferenceData.auto_lockLogout_security_level = 1;
    QVERIFY(driveModal([this] { m_panel->slotNewScreenLock(); },
                       {title(QStringLiteral("Program UnLock")),
                        [](QWidget *modal) {
                            return field(modal, false)->text() == QLatin1String("chief")
                                && !field(modal, false)->isEnabled();
                        },
                        typeInto<UI::QProgramLockLogin>(QString(), QStringLiteral("Pass-9"))}));
    QTRY_VERIFY(m_panel->isEnabled());
    QVERIFY(!m_config->IsProgramLocked());
    QVERIFY(!Ruridure::GetInstance()->GetTitleBar()->isScreenLock());
    m_panel->forEachDisplay([](DispPanel *display) { QVERIFY(!display->IsLocked()); });

    QTRY_COMPARE(systemLogSinceInit(),
                 QStringList({QStringLiteral("%1:chief").arg(SYSTEM_LOG_LOCK_FAILED),
                              QStringLiteral("%1:viewer").arg(SYSTEM_LOG_LOCK_FAILED),
                              QStringLiteral("%1:chief").arg(SYSTEM_LOG_LOCK),
                              QStringLiteral("%1:chief").arg(SYSTEM_LOG_UNLOCK)}));
}

void TestShellSession::cancelledLockDialogChangesNothing()
{
    QVERIFY(driveModal([this] { m_panel->slotNewScreenLock(); }, {[](QWidget *modal) {
                           if (!qobject_cast<UI::QProgramLockLogin *>(modal))
                               return false;
                           modal->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
                           return true;
                       }}));
    QVERIFY(!m_panel->lockDialog());
    QTest::qWait(50); // what a lock would queue
    QVERIFY(!m_config->IsProgramLocked());
    QVERIFY(m_panel->isEnabled());
}

// A detached window follows the lock: its tabs disabled, its own title bar left working and
// showing the lock, its display surfaces locked; the unlock gives all of it back.
void TestShellSession::aDetachedWindowLocksToo()
{
    Ruridure *window = Ruridure::GetInstance();
    TabWidget *tabs = m_panel->GetTabWidget();
    auto *display = new DispPanel(m_config, nullptr, window, nullptr, 0);
    display->SetPrimaryClassification(ePrimaryLive2);
    QVERIFY(tabs->AttachDisplay(display));
    const int panels = window->GetMainPanel().size();
    tabs->slotTabDetachRequested(tabs->count() - 1);
    QTRY_COMPARE(window->GetMainPanel().size(), panels + 1);
    QPointer<MainPanel> detached(window->GetMainPanel().last());
    QVERIFY(detached && detached->isDetached());
    QTRY_COMPARE(detached->GetTabWidget()->count(), 1);
    QCOMPARE(detached->GetTabWidget()->Display(0), display);
    REZEZIVED2::TitlebarEx *title = detached->GetTitleBar();
    QVERIFY(title);

    m_panel->slotProcessTryLockLogin(QStringLiteral("chief"), QStringLiteral("Pass-9"));
    QTRY_VERIFY(locked());
    QTRY_VERIFY(!detached->GetTabWidget()->isEnabled());
    QVERIFY(display->IsLocked());
    QVERIFY(title->isEnabled());
    QVERIFY(title->isScreenLock());

    m_panel->slotProcessTryLockLogin(QStringLiteral("chief"), QStringLiteral("Pass-9"));
    QTRY_VERIFY(m_panel->isEnabled());
    QTRY_VERIFY(detached->GetTabWidget()->isEnabled());
    QVERIFY(!display->IsLocked());
    QVERIFY(!title->isScreenLock());
    QTRY_COMPARE(systemLogSinceInit(),
                 QStringList({QStringLiteral("%1:chief").arg(SYSTEM_LOG_LOCK),
                              QStringLiteral("%1:chief").arg(SYSTEM_LOG_UNLOCK)}));

    window->DeleteMainPanel(detached->GetID());
    QTRY_VERIFY(detached.isNull());
}

void TestShellSession::idleCheckLocksOrLogsOut_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("lock") << 0;
    QTest::newRow("logout") << 1;
}

// The idle time grows by 5 s a check while the cursor stays; with one minute set, the twelfth
// still check acts, and a move starts the count again.
void TestShellSession::idleCheckLocksOrLogsOut()
{
    QFETCH(int, action);
    _PREFERENCE_DATA &preference = m_config->m_PreferenceData;
    preference.auto_lockLogout = static_cast<USER_AUTO_LOCK_N_LOGOUT>(action);
    preference.auto_lockLogout_time = 1;
    QCursor::setPos(400, 300);
    idleChecks(5); // switched off: nothing counts
    QCOMPARE(m_panel->idleSeconds(), 0);

    preference.auto_lockLogout_enable = true;
    idleChecks(1);
    idleChecks(11);
    QCOMPARE(m_panel->idleSeconds(), 55);
    QCursor::setPos(420, 300);
    idleChecks(1);
    QCOMPARE(m_panel->idleSeconds(), 0);
    idleChecks(11);
    QSignalSpy changes(m_panel, &MainPanel::signalScreenLockChange);
    QVERIFY(m_config->IsLogined() && !m_config->IsProgramLocked());

    if (action == 0) {
        idleChecks(1);
        QCOMPARE(changes.count(), 1);
        QTRY_VERIFY(locked());
        // Locked already: another idle minute changes nothing.
        idleChecks(12);
        QCOMPARE(changes.count(), 1);
        QVERIFY(m_config->IsLogined());
        return;
    }
    // Logged out behind the login dialog, which logs in again.
    bool loggedOut = false;
    QVERIFY(driveModal([this] { idleChecks(1); },
                       {[&loggedOut](QWidget *modal) {
                            loggedOut = qobject_cast<UI::QProgramLogin *>(modal)
                                && !QGlobalConfig::GetInstance()->IsLogined();
                            return loggedOut;
                        },
                        typeInto<UI::QProgramLogin>(QStringLiteral("chief"), QStringLiteral("Pass-9"))}));
    QVERIFY(loggedOut);
    QVERIFY(m_config->IsLogined());
    QCOMPARE(changes.count(), 0);
    QTRY_COMPARE(systemLogSinceInit(),
                 QStringList({QStringLiteral("%1:chief").arg(SYSTEM_LOG_LOGOUT),
                              QStringLiteral("%1:chief").arg(SYSTEM_LOG_LOGIN)}));
}

void TestShellSession::loginClosesTheTabsTheUserMayNotSee_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QList<int>>("kept");
    // Open before the login: live, playback, status, log, map and event panels. The map right is
    // every user's in this program (QGlobalConfig::kGrantedAuthority); the event panel needs none.
    QVERIFY(QGlobalConfig::EffectiveAuthority(0x0001) & 0x0400);
    QTest::newRow("live right only") << QStringLiteral("viewer") << QStringLiteral("Look-1")
                                     << QList<int> {ePrimaryLive1, ePrimaryMap1, ePrimaryEvent};
    QTest::newRow("every right") << QStringLiteral("chief") << QStringLiteral("Pass-9")
                                 << QList<int> {ePrimaryLive1, ePrimaryPlayback1, ePrimaryStatus,
                                                ePrimaryLog,   ePrimaryMap1,      ePrimaryEvent};
}

void TestShellSession::loginClosesTheTabsTheUserMayNotSee()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QList<int>, kept);
    TabWidget *tabs = m_panel->GetTabWidget();
    tabs->DeleteAllDispPanel();
    for (int kind : {ePrimaryLive1, ePrimaryPlayback1, ePrimaryStatus, ePrimaryLog, ePrimaryMap1, ePrimaryEvent}) {
        auto *display = new DispPanel(m_config, nullptr, Ruridure::GetInstance(), nullptr, 0);
        display->SetPrimaryClassification(kind);
        QVERIFY(tabs->AttachDisplay(display));
    }
    m_config->Set_LoginUser(QString(), false);
    m_panel->slotProcessTryLogin(user, password);
    QCOMPARE(m_config->Get_LoginUser(), user);
    QList<int> left;
    for (int i = 0; i < tabs->count(); ++i)
        left << tabs->Display(i)->GetPrimaryClassification();
    QCOMPARE(left, kept);
}

namespace {

QList<int> Kinds(MainPanel *panel)
{
    QList<int> kinds;
    panel->forEachDisplay([&kinds](DispPanel *display) { kinds << display->GetPrimaryClassification(); });
    return kinds;
}

// Logs the current user out through the login dialog and `id` in.
bool logOutAndIn(MainPanel *panel, const QString &id, const QString &password)
{
    return driveModal([panel] { panel->slotProgramLogin(); }, {typeInto<UI::QProgramLogin>(id, password)})
        && QGlobalConfig::GetInstance()->Get_LoginUser() == id;
}

} // namespace

// Each user finds at his next login the screen he left at his logout: the administrator's
// playback, status and log tabs and his live layout come back after a live-only user's session,
// and that user's own tab comes back after the administrator's.
void TestShellSession::eachUserGetsBackTheScreenHeLeft()
{
    constexpr int kLayout3x3 = 10002;
    TabWidget *tabs = m_panel->GetTabWidget();
    tabs->DeleteAllDispPanel();
    for (int kind : {ePrimaryLive1, ePrimaryPlayback1, ePrimaryStatus, ePrimaryLog, ePrimaryEvent})
        tabs->addDisplay(EPrimaryClassification(kind));
    const QList<int> chiefs = Kinds(m_panel);
    QVERIFY2(chiefs.contains(ePrimaryLive1) && chiefs.contains(ePrimaryPlayback1),
             qPrintable(QString::number(chiefs.size())));
    tabs->Display(0)->ChangeLayout(kLayout3x3);
    tabs->setCurrentIndex(chiefs.indexOf(ePrimaryPlayback1));
    // An open section: the logout folds it, and it stays folded when his screen comes back.
    UI::QPxToolBoxItem *devices = m_panel->getSidePanelWidget()->getDeviceToolBoxItem();
    QTest::mouseClick(devices->header(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
    QVERIFY(devices->getContentsVisible());

    QVERIFY(logOutAndIn(m_panel, QStringLiteral("viewer"), QStringLiteral("Look-1")));
    QList<int> viewers;
    for (int kind : chiefs) {
        if (kind == ePrimaryLive1 || kind == ePrimaryEvent)
            viewers << kind;
    }
    QCOMPARE(Kinds(m_panel), viewers);
    QVERIFY(tabs->addDisplay(ePrimaryLive2));
    viewers << ePrimaryLive2;

    QVERIFY(logOutAndIn(m_panel, QStringLiteral("chief"), QStringLiteral("Pass-9")));
    QCOMPARE(Kinds(m_panel), chiefs);
    QCOMPARE(tabs->Display(0)->GetViewLayout(), kLayout3x3);
    QCOMPARE(tabs->currentIndex(), chiefs.indexOf(ePrimaryPlayback1));
    QVERIFY(!devices->getContentsVisible());

    QVERIFY(logOutAndIn(m_panel, QStringLiteral("viewer"), QStringLiteral("Look-1")));
    QCOMPARE(Kinds(m_panel), viewers);
    QVERIFY(logOutAndIn(m_panel, QStringLiteral("chief"), QStringLiteral("Pass-9")));
    QCOMPARE(Kinds(m_panel), chiefs);
    QTRY_COMPARE(
        userSessionLogSinceInit(),
        QStringList({QStringLiteral("%1:chief").arg(USER_LOG_LOGOUT), QStringLiteral("%1:viewer").arg(USER_LOG_LOGIN),
                     QStringLiteral("%1:viewer").arg(USER_LOG_LOGOUT), QStringLiteral("%1:chief").arg(USER_LOG_LOGIN),
                     QStringLiteral("%1:chief").arg(USER_LOG_LOGOUT), QStringLiteral("%1:viewer").arg(USER_LOG_LOGIN),
                     QStringLiteral("%1:viewer").arg(USER_LOG_LOGOUT),
                     QStringLiteral("%1:chief").arg(USER_LOG_LOGIN)}));
}

void TestShellSession::setupCloseLogsOutOnlyForChangedUsers_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("logout");
    QTest::newRow("users and a policy") << int(QGlobalConfig::ChangeUsers | QGlobalConfig::ChangeEventPolicies) << true;
    QTest::newRow("a policy only") << int(QGlobalConfig::ChangeEventPolicies) << false;
}

// Users saved in the Setup window log the operator out at its close: the logout is in both logs
// and the login dialog says why it came. A Save that changed no user keeps the session.
void TestShellSession::setupCloseLogsOutOnlyForChangedUsers()
{
    QFETCH(int, flags);
    QFETCH(bool, logout);
    m_panel->slotSetupDlg();
    QGlobalConfig *copy = m_panel->setupConfig();
    QVERIFY(copy && m_panel->setupWindow());
    copy->SetChangeConfig(static_cast<unsigned short>(flags));
    const QString notice = QStringLiteral("Users were changed: please log in again.");
    QString shown;
    QList<Step> steps;
    if (logout) {
        steps << [&shown, notice](QWidget *modal) {
            if (!qobject_cast<UI::QProgramLogin *>(modal) || QGlobalConfig::GetInstance()->IsLogined())
                return false;
            // Shown whole: the dialog widens for a line longer than its fields.
            modal->grab(); // the labels take the skin's fonts as they paint
            for (QLabel *label : modal->findChildren<QLabel *>()) {
                if (label->text() == notice && label->isVisible()
                    && label->width() >= label->fontMetrics().horizontalAdvance(notice)
                    && modal->geometry().contains(
                        QRect(label->mapTo(modal, QPoint()), label->size()).translated(modal->geometry().topLeft())))
                    shown = label->text();
            }
            return true;
        };
        steps << typeInto<UI::QProgramLogin>(QStringLiteral("chief"), QStringLiteral("Pass-9"));
    }
    QVERIFY(driveModal([this] { m_panel->slotSetupDlgClose(); }, steps));
    QVERIFY(!m_panel->setupConfig());
    QCOMPARE(m_config->Get_LoginUser(), QStringLiteral("chief"));
    if (!logout) {
        QTest::qWait(100); // what a logout would queue
        QVERIFY(!m_panel->loginDialog());
        QVERIFY(m_config->IsLogined());
        QCOMPARE(systemLogSinceInit(), QStringList());
        return;
    }
    QCOMPARE(shown, notice);
    QTRY_COMPARE(systemLogSinceInit(),
                 QStringList({QStringLiteral("%1:chief").arg(SYSTEM_LOG_LOGOUT),
                              QStringLiteral("%1:chief").arg(SYSTEM_LOG_LOGIN)}));
    QTRY_COMPARE(
        userSessionLogSinceInit(),
        QStringList({QStringLiteral("%1:chief").arg(USER_LOG_LOGOUT), QStringLiteral("%1:chief").arg(USER_LOG_LOGIN)}));
}

void TestShellSession::idleCheckAfterASaveKeepsWhatWasSaved_data()
{
    idleCheckLocksOrLogsOut_data();
}

// A camera added in the Setup window and saved there, then the idle minute drops the window: the
// Save is in the activity log and the camera has its status record, as after a close.
void TestShellSession::idleCheckAfterASaveKeepsWhatWasSaved()
{
    QFETCH(int, action);
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    m_panel->slotSetupDlg();
    QGlobalConfig *copy = m_panel->setupConfig();
    QVERIFY(copy && m_panel->setupWindow());
    const QString name = QStringLiteral("Porch %1").arg(action);
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetDeviceName(name);
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(9);
    QVERIFY(copy->CreateDevice(camera, false, false));
    // What the window's Save does: the apply, the mask it applied, the copy clean again.
    copy->SetChangeConfig(QGlobalConfig::ChangeDevices);
    QString error;
    QVERIFY2(m_panel->ApplySetupCopy(&error), qPrintable(error));
    m_panel->SetAppliedSetupChanges(QGlobalConfig::ChangeDevices);
    copy->SetChangeConfig(0);
    TySpDeviceInfo added;
    for (const TySpDeviceInfo &device : m_config->GetAllDevice(false)) {
        if (device && device->GetDeviceName() == name)
            added = device;
    }
    QVERIFY(added);

    _PREFERENCE_DATA &preference = m_config->m_PreferenceData;
    preference.auto_lockLogout = static_cast<USER_AUTO_LOCK_N_LOGOUT>(action);
    preference.auto_lockLogout_time = 1;
    preference.auto_lockLogout_enable = true;
    // A move the check sees starts the count; eleven still checks after it are 55 s.
    QCursor::setPos(400, 300);
    idleChecks(1);
    QCursor::setPos(430, 300);
    idleChecks(12);
    QCOMPARE(m_panel->idleSeconds(), 55);
    QVERIFY(m_panel->setupWindow());
    if (action == 0) {
        idleChecks(1);
        QTRY_VERIFY(locked());
    } else {
        QVERIFY(driveModal([this] { idleChecks(1); },
                           {typeInto<UI::QProgramLogin>(QStringLiteral("chief"), QStringLiteral("Pass-9"))}));
        QVERIFY(m_config->IsLogined());
    }
    QVERIFY(!m_panel->setupWindow());
    QVERIFY(!m_panel->setupConfig());
    QTRY_COMPARE(logSinceInit(QStringLiteral("category=1 AND log=%1").arg(USER_LOG_SETUP_DEVICE_CHANGED),
                              QStringLiteral("user")),
                 QStringList {QStringLiteral("%1:chief").arg(USER_LOG_SETUP_DEVICE_CHANGED)});
    QSharedPointer<_DEVSTATUS> status;
    QVERIFY(events->GetDeviceStatus(added->GetGuid(), status));
}

// A bare event loop runs below the check, nested in the program's own (a caller waiting on a
// reply): however long the idle time, nothing locks until the loop has returned; the first check
// after it acts.
void TestShellSession::idleCheckWaitsForANestedLoop()
{
    idleLockAfterAMinute();
    QSignalSpy changes(m_panel, &MainPanel::signalScreenLockChange);
    int inside = -1;
    int after = -1;
    QEventLoop program;
    QTimer::singleShot(0, &program, [&] {
        QEventLoop bare;
        QTimer::singleShot(0, &bare, [&] {
            idleChecks(24);
            inside = changes.count();
            bare.quit();
        });
        bare.exec();
        idleChecks(1);
        after = changes.count();
        program.quit();
    });
    program.exec();
    QCOMPARE(inside, 0);
    QCOMPARE(after, 1);
    QTRY_VERIFY(locked());
}

// The startup favourite's 5 s wait spins events by hand, with no loop of its own, and the
// favourite's apply follows it on the same stack: idle checks that come inside the wait do nothing,
// and the first after the login's end locks.
void TestShellSession::idleCheckWaitsForTheStartupFavourite()
{
    TySpFavoriteInfo favourite(new tagFavoriteStruct);
    favourite->favorite_name = QStringLiteral("Start screen");
    favourite->type = QStringLiteral("All");
    favourite->is_default = true;
    QVERIFY(m_config->CreateFavorite(favourite, false));
    QCOMPARE(m_config->GetDefaultFavoriteGuid(), favourite->favorite_key);
    idleLockAfterAMinute();
    QSignalSpy changes(m_panel, &MainPanel::signalScreenLockChange);
    int checks = 0;
    int lockedInside = 0;
    bool logging = false;
    QTimer idle;
    connect(&idle, &QTimer::timeout, [&] {
        if (!logging || !m_config->IsLogined())
            return;
        m_panel->slotAutoLockLogout();
        ++checks;
        lockedInside = changes.count();
    });
    idle.start(20);
    m_config->Set_LoginUser(QString(), false);
    Ruridure::GetInstance()->SetFirstLogin(true);
    logging = true;
    m_panel->slotProcessTryLogin(QStringLiteral("chief"), QStringLiteral("Pass-9"));
    logging = false;
    idle.stop();
    Ruridure::GetInstance()->SetFirstLogin(false);
    QVERIFY(m_config->DeleteFavorite(favourite->favorite_key, false));
    QVERIFY(m_config->IsLogined());
    // A minute of checks came while the favourite waited.
    QVERIFY2(checks >= 13, qPrintable(QString::number(checks)));
    QCOMPARE(lockedInside, 0);
    idleChecks(1);
    QCOMPARE(changes.count(), 1);
    QTRY_VERIFY(locked());
}

// An emergency recording's "Not enough space" report is the program's own, and only this box
// tells it: it shows without a loop of its own, stays up through the idle lock for whoever comes
// next, and its text is in the activity log.
void TestShellSession::idleCheckLeavesTheProgramsReportUp()
{
    const QString text = QStringLiteral("Not enough space to record. You need free space of minimum 100Mbytes.[/rec]");
    const auto report = [&text]() -> QColorMessageBox * {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QColorMessageBox *>(top);
            if (box && box->isVisible() && box->messageLabel() && box->messageLabel()->text() == text)
                return box;
        }
        return nullptr;
    };
    // Were the report run modally, its loop would hold the test here: it is closed after a while.
    QTimer unblock;
    unblock.setSingleShot(true);
    connect(&unblock, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    unblock.start(15000);
    idleLockAfterAMinute();
    emit Ruridure::GetInstance()->signalERecordError(2, QStringLiteral("{no recording}"), QStringLiteral("/rec"));
    QTRY_VERIFY(report());
    unblock.stop();
    QPointer<QColorMessageBox> box(report());
    QVERIFY(QApplication::activeModalWidget() != box);

    QSignalSpy changes(m_panel, &MainPanel::signalScreenLockChange);
    idleChecks(12);
    QCOMPARE(changes.count(), 1);
    QTRY_VERIFY(locked());
    QVERIFY(box && box->isVisible());
    QTRY_COMPARE(logSinceInit(QStringLiteral("category=2 AND log=%1").arg(DEVICE_LOG_EMERGENCY_RECORD_STOP),
                              QStringLiteral("etc")),
                 QStringList {QStringLiteral("%1:%2").arg(DEVICE_LOG_EMERGENCY_RECORD_STOP).arg(text)});
    box->close();
    QTRY_VERIFY(box.isNull());
}

// A flush returns once what was queued is in the file, also a batch the writer had already taken:
// it returned when the queue was empty, and a reader of the file after it (the Log tab's search, an
// entry count) could miss a batch still being committed.
void TestShellSession::aFlushedLogIsInItsFile()
{
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    constexpr int kEntries = 20000;
    for (int i = 0; i < kEntries; ++i)
        log->addSystemLog(SYSTEM_LOG_LOCK, QStringLiteral("flushed"));
    QVERIFY(Ruridure::FlushActivityLog(60000));
    QCOMPARE(logSinceInit(QStringLiteral("category=0 AND etc='flushed'"), QStringLiteral("etc")).size(), kEntries);
}

int main(int argc, char *argv[])
{
    // The Setup window starts the device libraries' threads, which end with the process; the main
    // window's own end is tested elsewhere.
    return MainWindowTest::run<TestShellSession>(argc, argv, "tst_shellsession",
                                                 MainWindowTest::Use96Dpi | MainWindowTest::ExitAtOnce);
}

#include "tst_shellsession.moc"
