// The shell's windows offscreen: login and lock dialogs, the title bar's system menu and logout
// check, the about box, the main window's panel registry and dispatcher, the locked program's
// input hook, and the explicit end of the event loop at shutdown.
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Shell/AboutDlg.h"
#include "Shell/AppCommon.h"
#include "Shell/ProgramLogin.h"
#include "Shell/Ruridure.h"
#include "Shell/TitlebarEx.h"
#include "Shell/ZovivevoApplication.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using REZEZIVED2::MainPanel;
using REZEZIVED2::TitlebarEx;

namespace {

// Exposes the base dialog's parts to the test.
class LockDialog : public UI::QProgramLockLogin
{
public:
    LockDialog()
        : UI::QProgramLockLogin(nullptr)
    { }
    QLineEdit *id() const { return m_pIdEdit; }
    QLineEdit *password() const { return m_pPasswordEdit; }
    QPushButton *ok() const { return m_pBtnOk; }
    QWidget *strip() const { return reinterpret_cast<QWidget *>(m_pTitleWidget); }
    QString error() const;
};

class LoginDialog : public UI::QProgramLogin
{
public:
    LoginDialog()
        : UI::QProgramLogin(nullptr)
    { }
    QLineEdit *id() const { return m_pIdEdit; }
    QLineEdit *password() const { return m_pPasswordEdit; }
    QPushButton *ok() const { return m_pBtnOk; }
    QPushButton *closeBtn() const { return m_pBtnClose; }
    QString error() const;
};

QString errorText(QWidget *dialog)
{
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text().startsWith(QLatin1String("Please")) || label->text().startsWith(QLatin1String("Invalid")))
            return label->text();
    }
    return QString();
}

QString LockDialog::error() const
{
    return errorText(const_cast<LockDialog *>(this));
}

QString LoginDialog::error() const
{
    return errorText(const_cast<LoginDialog *>(this));
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Answers the next modal message box with its first (Yes) or second (No) button.
void answerNextBox(bool yes)
{
    QTimer::singleShot(50, [yes] {
        auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(yes);
            return;
        }
        (yes ? box->firstButton() : box->secondButton())->click();
    });
}

} // namespace

class TestShellDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loginRefusesAnEmptyField_data();
    void loginRefusesAnEmptyField();
    void returnConfirmsAndEscapeKeepsTheDialog();
    void logoutModeClosesAtOnce();
    void loginCloseAsksTheExitQuestion();
    void disabledIdTakesNoFocus();
    void baseDialogSizeAndDrag();
    void systemMenuByPermission_data();
    void systemMenuByPermission();
    void logoutCheckIsCaseSensitive();
    void titleBarMovesOnlyPastTheDragDistance();
    void aboutShowsTheLicence_data();
    void aboutShowsTheLicence();
    void panelIdsAndCounts();
    void dispatcher();
    void lockedProgramHook();
    void failedAutoLoginShowsTheDialog();
    void shutdownEndsTheLoopWithAWindowLeft();

private:
    QTemporaryDir m_dir;
    QGlobalConfig *m_config = nullptr;
};

void TestShellDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    m_config = QGlobalConfig::GetInstance();
    m_config->SetSkinLibrary(GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    QSettings().setValue(QStringLiteral("Accounts/AdministratorLoginID"), QStringLiteral("chief"));
    QSettings().setValue(QStringLiteral("Accounts/AdministratorInitialPassword"), QStringLiteral("Pass-9"));
    QVERIFY2(m_config->init(), qPrintable(m_config->GetInitError()));
    QVERIFY(m_config->GetUserByID(QStringLiteral("chief")));

    QSharedPointer<_PX_USER_INFO> viewer(new _PX_USER_INFO);
    viewer->id = QStringLiteral("viewer");
    viewer->user_name = viewer->id;
    viewer->password = QStringLiteral("Look-1");
    viewer->permission_level = 1;
    viewer->authority = 1;
    QVERIFY(m_config->CreateUser(viewer, false));
    Ruridure::GetInstance()->m_pSkinEntry = m_config->GetSkinLibrary();
    m_config->SetVxContainer(Ruridure::GetInstance());
}

void TestShellDialogs::loginRefusesAnEmptyField_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("only a password") << QString() << QStringLiteral("pw") << false;
    QTest::newRow("only an id") << QStringLiteral("chief") << QString() << false;
    QTest::newRow("a space is an id") << QStringLiteral(" ") << QStringLiteral("pw") << true;
    QTest::newRow("both") << QStringLiteral("chief") << QStringLiteral("pw") << true;
}

void TestShellDialogs::loginRefusesAnEmptyField()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(bool, emitted);
    for (int kind = 0; kind < 2; ++kind) {
        QScopedPointer<QWidget> owner;
        QLineEdit *idEdit;
        QLineEdit *pwEdit;
        QPushButton *ok;
        std::function<QString()> error;
        if (kind == 0) {
            auto *dialog = new LoginDialog;
            owner.reset(dialog);
            idEdit = dialog->id();
            pwEdit = dialog->password();
            ok = dialog->ok();
            error = [dialog] { return dialog->error(); };
        } else {
            auto *dialog = new LockDialog;
            owner.reset(dialog);
            idEdit = dialog->id();
            pwEdit = dialog->password();
            ok = dialog->ok();
            error = [dialog] { return dialog->error(); };
        }
        QSignalSpy tries(owner.data(), SIGNAL(signalTryLogin(QString, QString)));
        idEdit->setText(id);
        pwEdit->setText(password);
        ok->click();
        QCOMPARE(tries.count(), emitted ? 1 : 0);
        if (emitted) {
            QCOMPARE(tries.at(0).at(0).toString(), id);
            QCOMPARE(tries.at(0).at(1).toString(), password);
            QCOMPARE(error(), QString());
        } else {
            QCOMPARE(error(), QStringLiteral("Please Insert your ID or Password"));
            // Filled in, the next try clears the message before it is handed on.
            idEdit->setText(QStringLiteral("x"));
            pwEdit->setText(QStringLiteral("y"));
            ok->click();
            QCOMPARE(tries.count(), 1);
            QCOMPARE(error(), QString());
        }
    }
}

void TestShellDialogs::returnConfirmsAndEscapeKeepsTheDialog()
{
    LoginDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy tries(&dialog, &UI::QBaseDialog::signalTryLogin);
    QSignalSpy escapes(&dialog, &UI::QBaseDialog::signalKeyPressEsc);
    dialog.id()->setText(QStringLiteral("chief"));
    dialog.password()->setText(QStringLiteral("pw"));
    QTest::keyClick(dialog.password(), Qt::Key_Return);
    QCOMPARE(tries.count(), 1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    QCOMPARE(escapes.count(), 1);
}

void TestShellDialogs::logoutModeClosesAtOnce()
{
    LoginDialog dialog;
    dialog.setLogoutMode(true);
    QCOMPARE(dialog.ok()->text(), QStringLiteral("LOG OUT"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.closeBtn()->click();
    QVERIFY(!dialog.isVisible());
    dialog.setLogoutMode(false);
    QCOMPARE(dialog.ok()->text(), QStringLiteral("LOG IN"));
}

void TestShellDialogs::loginCloseAsksTheExitQuestion()
{
    LoginDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    answerNextBox(false);
    dialog.closeBtn()->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(!Ruridure::GetInstance()->IsClosing());
}

void TestShellDialogs::disabledIdTakesNoFocus()
{
    LoginDialog dialog;
    dialog.setPreInputID(QStringLiteral("chief"));
    dialog.setEnableID(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.id()->text(), QStringLiteral("chief"));
    QVERIFY(dialog.focusWidget() != dialog.id());
}

void TestShellDialogs::baseDialogSizeAndDrag()
{
    LockDialog dialog;
    dialog.setTitleText(QStringLiteral("Program UnLock"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Program UnLock"));
    QVERIFY(dialog.minimumWidth() >= 316 && dialog.minimumHeight() >= 142);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.width() >= 316 && dialog.height() >= 142);
    const QImage shot = dialog.grab().toImage();
    QCOMPARE(shot.size(), dialog.size() * shot.devicePixelRatio());
    dialog.move(100, 100);
    const QPoint before = dialog.pos();
    const QPoint press(40, 10);
    sendMouse(&dialog, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(&dialog, QEvent::MouseMove, press + QPoint(30, 20), Qt::LeftButton);
    sendMouse(&dialog, QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::NoButton);
    QTRY_COMPARE(dialog.pos(), before + QPoint(30, 20));
}

void TestShellDialogs::systemMenuByPermission_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("administrator")
        << QStringLiteral("chief") << false
        << QStringList {QStringLiteral("Logout"),     QStringLiteral("Lock"),  QString(), QStringLiteral("Setup"),
                        QStringLiteral("Preference"), QStringLiteral("About"), QString(), QStringLiteral("Exit")};
    QTest::newRow("level one") << QStringLiteral("viewer") << false << QStringList {QStringLiteral("Logout"),
                                                                                    QStringLiteral("Lock"),
                                                                                    QString(),
                                                                                    QStringLiteral("About"),
                                                                                    QString(),
                                                                                    QStringLiteral("Exit")};
    QTest::newRow("locked") << QStringLiteral("chief") << true
                            << QStringList {QStringLiteral("Logout"), QStringLiteral("UnLock")};
    QTest::newRow("nobody") << QString() << false << QStringList {QStringLiteral("Login"),
                                                                  QStringLiteral("Lock"),
                                                                  QString(),
                                                                  QStringLiteral("About"),
                                                                  QString(),
                                                                  QStringLiteral("Exit")};
}

void TestShellDialogs::systemMenuByPermission()
{
    QFETCH(QString, user);
    QFETCH(bool, locked);
    QFETCH(QStringList, entries);
    m_config->Set_LoginUser(user, false);
    m_config->SetProgramLock(locked);
    QWidget owner;
    TitlebarEx title(&owner, Ruridure::GetInstance(), TitlebarEx::SysMenu | TitlebarEx::FlipButton);
    title.fillSysMenu();
    QCOMPARE(title.lastMenuTexts(), entries);
    m_config->SetProgramLock(false);
    m_config->Set_LoginUser(QString(), false);
}

void TestShellDialogs::logoutCheckIsCaseSensitive()
{
    QWidget owner;
    TitlebarEx title(&owner, Ruridure::GetInstance(), TitlebarEx::SysMenu);
    QSignalSpy logins(&title, &TitlebarEx::signalProgramLogin);
    QMetaObject::invokeMethod(&title, "sltLogoutCheckIDPW", Q_ARG(QString, QStringLiteral("chief")),
                              Q_ARG(QString, QStringLiteral("pass-9")));
    QCOMPARE(logins.count(), 0);
    QMetaObject::invokeMethod(&title, "sltLogoutCheckIDPW", Q_ARG(QString, QStringLiteral("viewer")),
                              Q_ARG(QString, QStringLiteral("Look-1")));
    QCOMPARE(logins.count(), 1);
    QMetaObject::invokeMethod(&title, "sltLogoutCheckIDPW", Q_ARG(QString, QStringLiteral("nobody")),
                              Q_ARG(QString, QStringLiteral("Look-1")));
    QCOMPARE(logins.count(), 1);
}

void TestShellDialogs::titleBarMovesOnlyPastTheDragDistance()
{
    QWidget owner;
    owner.resize(400, 100);
    TitlebarEx title(&owner, Ruridure::GetInstance(), TitlebarEx::TitleText);
    title.setGeometry(0, 0, 400, 42);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QSignalSpy moves(&title, &TitlebarEx::movePosition);
    const int distance = QApplication::startDragDistance();
    // On the left border: resizing, not moving.
    sendMouse(&title, QEvent::MouseButtonPress, QPoint(2, 20), Qt::LeftButton);
    sendMouse(&title, QEvent::MouseMove, QPoint(2 + distance + 10, 20), Qt::LeftButton);
    sendMouse(&title, QEvent::MouseButtonRelease, QPoint(2 + distance + 10, 20), Qt::NoButton);
    QCOMPARE(moves.count(), 0);
    // Inside: nothing until the drag distance is reached.
    sendMouse(&title, QEvent::MouseButtonPress, QPoint(100, 20), Qt::LeftButton);
    sendMouse(&title, QEvent::MouseMove, QPoint(101, 20), Qt::LeftButton);
    QCOMPARE(moves.count(), 0);
    sendMouse(&title, QEvent::MouseMove, QPoint(100 + distance + 5, 20), Qt::LeftButton);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.at(0).at(0).toPoint(), QPoint(distance + 4, 0));
    sendMouse(&title, QEvent::MouseButtonRelease, QPoint(100 + distance + 5, 20), Qt::NoButton);
}

void TestShellDialogs::aboutShowsTheLicence_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("platform");
    QTest::newRow("licence, platform") << true << QStringLiteral("x64");
    QTest::newRow("no licence, no platform") << false << QString();
}

void TestShellDialogs::aboutShowsTheLicence()
{
    QFETCH(bool, withFile);
    QFETCH(QString, platform);
    REZEZIVED2::AboutDlg dialog(nullptr, Qt::WindowFlags(), Ruridure::GetInstance(), QString());
    dialog.m_sVersion = QStringLiteral("2.0.1.37");
    dialog.m_sPlatform = platform;
    dialog.m_sDate = QStringLiteral("2019.05.02");
    if (withFile) {
        QFile file(m_dir.filePath(QStringLiteral("eula.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<p>Licence <b>terms</b></p>");
        file.close();
        dialog.m_sEulaPath = file.fileName();
    } else {
        dialog.m_sEulaPath = m_dir.filePath(QStringLiteral("missing/eula.txt"));
    }
    dialog.initialize();
    QCOMPARE(dialog.versionLabelText(),
             platform.isEmpty() ? QStringLiteral("2.0.1.37") : QStringLiteral("2.0.1.37  x64"));
    QCOMPARE(dialog.licenceText(), withFile ? QStringLiteral("Licence terms") : QString());
    QCOMPARE(dialog.size(), QSize(600, 350));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.titleBar());
    QVERIFY(!dialog.titleBar()->minimizeButton());
    QVERIFY(!dialog.titleBar()->maximizeButton());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&dialog, Qt::Key(key));
    QVERIFY(dialog.isVisible());
    dialog.titleBar()->closeButton()->click();
    QTRY_VERIFY(!dialog.isVisible());
}

void TestShellDialogs::panelIdsAndCounts()
{
    Ruridure *window = Ruridure::GetInstance();
    QCursor::setPos(5000, 5000); // over no tab bar: every drop makes a floating panel
    MainPanel *embedded = window->AddMainPanel(nullptr);
    QVERIFY(embedded);
    QCOMPARE(embedded->GetID(), quint16(0));
    // The embedded panel opens with the first live panel; the counts below start from none.
    embedded->GetTabWidget()->DeleteAllDispPanel();
    QList<REZEZIVED2::DispPanel *> displays;
    for (int kind : {0, 2, 1, 5}) {
        displays << new REZEZIVED2::DispPanel(m_config, nullptr, window, nullptr, 0);
        displays.last()->SetPrimaryClassification(kind);
    }
    embedded->GetTabWidget()->AttachDisplay(displays[0]);
    embedded->GetTabWidget()->AttachDisplay(displays[1]);
    MainPanel *second = window->AddMainPanel(displays[2]);
    MainPanel *third = window->AddMainPanel(displays[3]);
    auto *status = new REZEZIVED2::DispPanel(m_config, nullptr, window, nullptr, 0);
    status->SetPrimaryClassification(7);
    MainPanel *fourth = window->AddMainPanel(status);
    QCOMPARE(second->GetID(), quint16(1));
    QCOMPARE(third->GetID(), quint16(2));
    QCOMPARE(fourth->GetID(), quint16(3));
    // Taken in with the cursor over no tab: appended.
    QCOMPARE(embedded->GetTabWidget()->GetTabIndex(ePrimaryLive3), 1);
    QCOMPARE(embedded->GetTabWidget()->GetTabIndex(ePrimaryStatus), -1);

    QCOMPARE(window->getExistPanelCount(-2), short(3));
    QCOMPARE(window->getExistPanelCount(4), short(1));
    QCOMPARE(window->getExistPanelCount(2), short(1));
    QCOMPARE(window->getExistPanelCount(-1), short(0));
    QCOMPARE(window->getExistPanelCount(19), short(0));
    QCOMPARE(window->COMMAND(0, 2, -2), 3);

    window->DeleteMainPanel(0);
    QCOMPARE(window->GetMainPanel().size(), 4);
    window->DeleteMainPanel(2);
    QCOMPARE(window->GetMainPanel().size(), 3);
    QCOMPARE(window->GetPanelIdCounter(), quint16(3));
    QList<quint16> ids;
    for (MainPanel *panel : window->GetMainPanel())
        ids << panel->GetID();
    QCOMPARE(ids, QList<quint16>({0, 1, 2}));
    QCOMPARE(window->getExistPanelCount(4), short(0));
    MainPanel *next = window->AddMainPanel(new REZEZIVED2::DispPanel(m_config, nullptr, window, nullptr, 0));
    QCOMPARE(next->GetID(), quint16(3));
    window->DeleteMainPanel(3);
    window->DeleteMainPanel(2);
    window->DeleteMainPanel(1);
    QCOMPARE(window->GetMainPanel().size(), 1);
}

void TestShellDialogs::dispatcher()
{
    Ruridure *window = Ruridure::GetInstance();
    QCOMPARE(window->COMMAND(2, 7, 1), 0);
    QCOMPARE(window->COMMAND(9, 0, 0), 0);
    QCOMPARE(window->COMMAND(1, 0, reinterpret_cast<long long>(window->GetMainPanel(0))), 0);
    QCOMPARE(window->COMMAND(0, 2, 19), 0);
}

void TestShellDialogs::lockedProgramHook()
{
    auto *app = qobject_cast<QZovivevoApplication *>(qApp);
    QVERIFY(app);
    Ruridure *window = Ruridure::GetInstance();
    QVERIFY(window->createWidgets());
    TitlebarEx *title = window->GetTitleBar();
    QVERIFY(title);
    // Only the emissions count here, not the lock dialog the main panel would open.
    QObject::disconnect(title, SIGNAL(lockScreen()), nullptr, nullptr);
    QWidget target;
    target.show();
    QVERIFY(QTest::qWaitForWindowActive(&target));
    QSignalSpy locks(title, &TitlebarEx::lockScreen);

    title->setScreenLock(false);
    QTest::keyClick(&target, Qt::Key_Escape);
    QTest::mouseRelease(&target, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(locks.count(), 0);

    title->setScreenLock(true);
    QTest::keyClick(&target, Qt::Key_Escape);
    QCOMPARE(locks.count(), 1);
    answerNextBox(false);
    QTest::mouseRelease(&target, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(locks.count(), 1);
    answerNextBox(true);
    QTest::mouseRelease(&target, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(locks.count(), 2);
    title->setScreenLock(false);
}

// Stored automatic-login values that match no user left nobody logged in and no dialog open.
void TestShellDialogs::failedAutoLoginShowsTheDialog()
{
    m_config->m_PreferenceData.auto_login = true;
    m_config->m_PreferenceData.auto_login_value1 = QStringLiteral("chief");
    m_config->m_PreferenceData.auto_login_value2 = QStringLiteral("stale");
    MainPanel *panel = Ruridure::GetInstance()->GetMainPanel(0);
    // The dialog runs modally: a timer of its own sees it and closes it.
    bool shown = false;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
        if (panel->loginDialog() && panel->loginDialog()->isVisible()) {
            shown = !m_config->IsLogined();
            panel->loginDialog()->close();
        }
    });
    watcher.start(50);
    QTimer::singleShot(0, panel, &MainPanel::slotAutoLogin);
    QTRY_VERIFY_WITH_TIMEOUT(shown, 10000);
    watcher.stop();
    QTRY_VERIFY(!panel->loginDialog());
    m_config->m_PreferenceData.auto_login = false;
}

// The loop used to end only when the last visible window closed, so a box or pop-up left open
// kept a program without main window running.
void TestShellDialogs::shutdownEndsTheLoopWithAWindowLeft()
{
    Ruridure *window = Ruridure::GetInstance();
    QWidget leftover;
    leftover.show();
    QTimer::singleShot(0, window, &Ruridure::closeWindowEx);
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(leftover.isVisible());
    QVERIFY(window->IsClosing());
    QVERIFY(!window->closeWindowEx());
    Ruridure::DeleteInstance();

    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {m_config->GetWorkDir() + QStringLiteral("/activeLogDatabase.db3"),
                  QStringLiteral("SELECT category, log FROM tlb_log ORDER BY seq DESC "
                                 "LIMIT 1")});
    QVERIFY(sqlite.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(), QStringLiteral("0|1"));
}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QZovivevoApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_shelldialogs"));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestShellDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shelldialogs.moc"
