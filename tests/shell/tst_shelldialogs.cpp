// The shell's windows offscreen: login and lock dialogs, the title bar's system menu and logout
// check, the about box, the main window's panel registry and dispatcher, the locked program's
// input hook, and the explicit end of the event loop at shutdown.
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "MainFrame/AboutDlg.h"
#include "Shell/AppCommon.h"
#include "MainFrame/ProgramLogin.h"
#include "Shell/Ruridure.h"
#include "MainFrame/TitlebarEx.h"
#include "Shell/ZovivevoApplication.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QIODevice>
#include <QPoint>
#include <QSignalSpy>
#include <QSize>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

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

// Makes the inner widgets of the login dialog reachable, so a test can type into the fields and
// click the buttons that a user would. The two dialog classes share no accessor, so a test that
// covers both has to collect the widgets from each.
class LoginDialog : public UI::QProgramLogin
{
public:
    // Not deleted on close, as the main panel runs it: the tests keep it on the stack.
    LoginDialog()
        : UI::QProgramLogin(nullptr)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QLineEdit *id() const { return m_pIdEdit; }
    QLineEdit *password() const { return m_pPasswordEdit; }
    QPushButton *ok() const { return m_pBtnOk; }
    QPushButton *closeBtn() const { return m_pBtnClose; }
    QString error() const;
};

// Finds the message by its wording: the first label below the dialog whose text starts with
// "Please" or "Invalid". An empty result means no such label, which is how the tests see that a
// message was cleared. A message that begins with another word would read as no error, so new
// wordings have to be added here.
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

// Delivers a left-button event straight to the widget and returns once it is handled. The global
// position is worked out at the call, so after a drag has moved the window the same local point
// maps to another place on the screen. `buttons` is the state after the event, hence Qt::NoButton
// for a release.
void sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Answers the skinned Yes/No boxes that open while it runs, each with Yes or No once `onOpen` has
// run for it and the events that posted have been delivered. It keeps their texts and the most
// boxes open at one time, and gives up at its deadline, so that a box that never comes fails the
// test's checks instead of leaving a timer behind.
class BoxAnswerer : public QObject
{
public:
    // Create it before the action that opens the box: a modal box blocks the caller, and it is the
    // box's own event loop that keeps this timer firing. The ten seconds count from here, not from
    // the first box.
    explicit BoxAnswerer(bool yes, std::function<void(QColorMessageBox *)> onOpen = {})
        : m_yes(yes)
        , m_onOpen(std::move(onOpen))
        , m_deadline(10000)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::look);
        m_timer.start(20);
    }

    QStringList texts; // of every box seen, in order
    int mostOpen = 0;

private:
    // One poll: notes new boxes, updates the highest count, then answers at most one box. A box is
    // normally answered on a later poll than the one that found it, since its entry turns true
    // only through the event queue.
    void look()
    {
        if (m_deadline.hasExpired()) {
            m_timer.stop();
            return;
        }
        int open = 0;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QColorMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            // Counted before the check for known boxes, so a box noted in an earlier poll still
            // adds to `mostOpen`. With one old and one new box visible the count is 2.
            ++open;
            if (m_seen.contains(box))
                continue;
            // Entered before `onOpen` runs, so that a poll nested inside the callback finds the
            // box known and does not report its text twice.
            m_seen.insert(box, false);
            texts << box->messageLabel()->text();
            if (m_onOpen)
                m_onOpen(box);
            // Queued behind what onOpen posted: the box is answered only after that has arrived.
            QMetaObject::invokeMethod(
                this, [this, box] { m_seen.insert(box, true); }, Qt::QueuedConnection);
        }
        mostOpen = qMax(mostOpen, open);
        // With boxes stacked, the active modal one is the one that takes input, so it is answered
        // first and the one below it gets its turn in a later poll. An unknown box gives false
        // from the hash and is left alone.
        auto *top = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        if (top && m_seen.value(top))
            (m_yes ? top->firstButton() : top->secondButton())->click();
    }

    bool m_yes;
    std::function<void(QColorMessageBox *)> m_onOpen;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
    QHash<QColorMessageBox *, bool> m_seen; // box, answerable
};

// Posted and not sent, so the release arrives while the event loop of an open box is running. The
// event is on the heap because the queue takes ownership of it and deletes it after delivery.
void postRightRelease(QWidget *target)
{
    const QPoint at(5, 5);
    QCoreApplication::postEvent(target,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, target->mapToGlobal(at),
                                                Qt::RightButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and these share one configuration and
// one main window. The accounts come from initTestCase, the embedded panel with id 0 from
// panelIdsAndCounts, and the last test deletes the main window, so anything that needs the window
// has to be declared before it.
class TestShellDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loginRefusesAnEmptyField_data();
    void loginRefusesAnEmptyField();
    void returnConfirmsAndEscapeKeepsTheDialog();
    void logoutModeClosesAtOnce();
    void loginCloseAsksTheExitQuestion_data();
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
    void severalPanelsTakeTheWiderTarget();
    void lockedProgramHook();
    void failedAutoLoginShowsTheDialog();
    void exitFromTheLoginEndsTheProgramWithAWindowLeft();

private:
    REZEZIVED2::DispPanel *newDisplay(int kind);
    // A point of the panel's docking target: its tab bar, or its title bar while the bar is hidden.
    static QPoint dockingPoint(MainPanel *panel);

    QTemporaryDir m_dir;
    QGlobalConfig *m_config = nullptr;
};

// Makes a display panel without a parent widget. The tests hand it to a main panel, by
// AddMainPanel, AttachDisplay or COMMAND, and do not delete it themselves.
REZEZIVED2::DispPanel *TestShellDialogs::newDisplay(int kind)
{
    auto *display = new REZEZIVED2::DispPanel(m_config, nullptr, Ruridure::GetInstance(), nullptr, 0);
    display->SetPrimaryClassification(kind);
    return display;
}

QPoint TestShellDialogs::dockingPoint(MainPanel *panel)
{
    QWidget *bar = panel->GetTabWidget()->tabBar();
    if (bar->isHidden())
        bar = panel->GetTitleBar();
    // In screen coordinates, ready for QCursor::setPos. Take the point after the panel has been
    // placed and shown, as a later move leaves it pointing at the old spot.
    return bar->mapToGlobal(bar->rect().center());
}

void TestShellDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    m_config = QGlobalConfig::GetInstance();
    m_config->SetSkinLibrary(GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    // Both values have to be stored before init() runs: the administrator "chief" looked up
    // afterwards is the account that init() makes from them. QSettings finds its file through the
    // organization and application names set in main(), below the temporary folder.
    QSettings().setValue(QStringLiteral("Accounts/AdministratorLoginID"), QStringLiteral("chief"));
    QSettings().setValue(QStringLiteral("Accounts/AdministratorInitialPassword"), QStringLiteral("Pass-9"));
    QVERIFY2(m_config->init(), qPrintable(m_config->GetInitError()));
    QVERIFY(m_config->GetUserByID(QStringLiteral("chief")));

    // The second account, of permission level 1. It serves as the counterpart to the administrator
    // in the menu test and as the other valid login in the logout check, which relies on this
    // exact password.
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
    // The check is for an empty field, not for a blank one: a single space passes as an id and is
    // handed on untrimmed.
    QTest::newRow("a space is an id") << QStringLiteral(" ") << QStringLiteral("pw") << true;
    QTest::newRow("both") << QStringLiteral("chief") << QStringLiteral("pw") << true;
}

// Runs each row on both dialogs, the login one for kind 0 and the lock one for kind 1. The
// branches only fetch the widgets; the checks below are shared, so both dialogs are held to the
// same rule and the same message.
void TestShellDialogs::loginRefusesAnEmptyField()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(bool, emitted);
    for (int kind = 0; kind < 2; ++kind) {
        // Owns the dialog of this pass. A failed QCOMPARE returns from the function at once, and
        // the scoped pointer frees the dialog on that path too.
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
        // The signal is named as text because `owner` is a plain QWidget to the compiler; the spy
        // looks it up in the object's meta-object at run time. A changed signature therefore shows
        // up as a failing test and not as a compile error.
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
            // One in total: the refused click before it emitted nothing, and this one did.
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
    // Escape must reach the signal without closing the dialog, and Enter sent to the dialog
    // itself, outside the fields, must not close it either. The visibility check after both covers
    // the two keys together.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    QCOMPARE(escapes.count(), 1);
}

// In logout mode the close button hides the dialog without the exit question. No answerer is
// running here, so a question box would have nobody to answer it. Switching the mode back has to
// restore the button text as well.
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

// While nobody is logged in, the dialog's close button and a close from the desktop both ask the
// exit question; No keeps the dialog (Yes: exitFromTheLoginEndsTheProgramWithAWindowLeft).
void TestShellDialogs::loginCloseAsksTheExitQuestion_data()
{
    QTest::addColumn<bool>("fromDesktop");
    QTest::newRow("close button") << false;
    QTest::newRow("desktop close") << true;
}

void TestShellDialogs::loginCloseAsksTheExitQuestion()
{
    QFETCH(bool, fromDesktop);
    LoginDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Started before the close, because the click may not return until the question has been
    // answered.
    BoxAnswerer no(false);
    if (fromDesktop)
        dialog.windowHandle()->close(); // as the window system delivers it: a spontaneous close event
    else
        dialog.closeBtn()->click();
    QTRY_COMPARE(no.texts.size(), 1);
    QCOMPARE(no.texts.first(), QStringLiteral("Are you sure you want to exit the program?"));
    // The question has to be gone before the dialog is looked at; otherwise the checks could run
    // while the No is still on its way.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(dialog.isVisible());
    QVERIFY(!Ruridure::GetInstance()->IsClosing());
}

void TestShellDialogs::disabledIdTakesNoFocus()
{
    LoginDialog dialog;
    dialog.setPreInputID(QStringLiteral("chief"));
    dialog.setEnableID(false);
    dialog.show();
    // Waits for activation and not just for exposure, since keyboard focus belongs to the active
    // window.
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
    // grab() returns device pixels. At a ratio of 2, a dialog of 316 by 142 has to give an image
    // of 632 by 284.
    QCOMPARE(shot.size(), dialog.size() * shot.devicePixelRatio());
    dialog.move(100, 100);
    const QPoint before = dialog.pos();
    const QPoint press(40, 10);
    // The press is at (40, 10) and the move at (70, 30), so the dialog has to follow by (30, 20).
    // By the release the dialog has moved, and the same local point lies another (30, 20) further
    // on the screen; the expected position holds only if the release itself moves nothing.
    sendMouse(&dialog, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(&dialog, QEvent::MouseMove, press + QPoint(30, 20), Qt::LeftButton);
    sendMouse(&dialog, QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::NoButton);
    QTRY_COMPARE(dialog.pos(), before + QPoint(30, 20));
}

// The rows fix the order of the entries as well as their presence, the empty ones included. Level
// one loses Setup and Preference, a locked program leaves two entries even to the administrator,
// and with nobody logged in Login takes the place of Logout while Lock stays.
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
    // Lock state and login live in the shared configuration. Tests further down start from an
    // unlocked program with nobody logged in; failedAutoLoginShowsTheDialog, for one, checks for
    // exactly that.
    m_config->SetProgramLock(false);
    m_config->Set_LoginUser(QString(), false);
}

// Calls the slot by name through the meta-object, which runs it at once in this thread, so the
// count can be read right after. "pass-9" differs from the stored password in the case of one
// letter and is refused; the level-one user passes, and an unknown id leaves the count at 1.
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
    // The offset is measured from the previous mouse position, not from the press. The small move
    // ended at 101, so with a drag distance of 10 the next one goes to 115 and reports 14, which
    // is the distance plus 4.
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
    // The version, platform and licence path are read by initialize(), so they have to be set
    // before it is called.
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
    // The platform follows the version after two spaces. Without a platform the label must end at
    // the version, with no spaces left over.
    QCOMPARE(dialog.versionLabelText(),
             platform.isEmpty() ? QStringLiteral("2.0.1.37") : QStringLiteral("2.0.1.37  x64"));
    // The licence is rendered as rich text, so the tags are gone from the plain text. A missing
    // file gives an empty text, and the dialog still has to build and open.
    QCOMPARE(dialog.licenceText(), withFile ? QStringLiteral("Licence terms") : QString());
    QCOMPARE(dialog.size(), QSize(600, 350));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.titleBar());
    QVERIFY(!dialog.titleBar()->minimizeButton());
    QVERIFY(!dialog.titleBar()->maximizeButton());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // None of the usual dialog keys may close the box; the close button of its title bar does.
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&dialog, Qt::Key(key));
    QVERIFY(dialog.isVisible());
    dialog.titleBar()->closeButton()->click();
    QTRY_VERIFY(!dialog.isVisible());
}

// Follows the ids through adding and deleting: the embedded panel has 0, floating panels get the
// next number, and a deletion closes the gap it leaves.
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
    // Argument 4 covers the display panel of kind 5, which sits alone in main panel 2. The count
    // is 1 here and falls to 0 further down, once that main panel is deleted.
    QCOMPARE(window->getExistPanelCount(4), short(1));
    QCOMPARE(window->getExistPanelCount(2), short(1));
    QCOMPARE(window->getExistPanelCount(-1), short(0));
    QCOMPARE(window->getExistPanelCount(19), short(0));
    // The dispatcher has to give the same 3 as the direct call above.
    QCOMPARE(window->COMMAND(0, 2, -2), 3);

    // Panel 0 is the embedded one and cannot be deleted this way: all four stay. Deleting panel 2
    // then moves the old panel 3 down to 2 and leaves the counter at 3, which is the id the next
    // panel gets.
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
    // From the highest id down, because each deletion renumbers the panels above it. Starting with
    // 1 would turn 2 and 3 into 1 and 2, and the later calls would meet the wrong panel or none.
    window->DeleteMainPanel(3);
    window->DeleteMainPanel(2);
    window->DeleteMainPanel(1);
    QCOMPARE(window->GetMainPanel().size(), 1);
}

// Each family reaches its handler; the main-frame family and unknown families do nothing.
void TestShellDialogs::dispatcher()
{
    Ruridure *window = Ruridure::GetInstance();
    // Made by panelIdsAndCounts, which leaves just this panel behind.
    MainPanel *embedded = window->GetMainPanel(0);
    QVERIFY(embedded);
    const int before = window->GetMainPanel().size();
    QCursor::setPos(5000, 5000); // over no tab bar

    // Tab 0: one display panel dropped over nothing gets a floating main panel of its own.
    REZEZIVED2::DispPanel *status = newDisplay(ePrimaryStatus);
    // The last parameter of COMMAND is a bare number whose meaning depends on the family and the
    // code: a display panel here, a main panel or a pointer to a list below, a plain count or flag
    // elsewhere. The compiler cannot check the cast, so it has to match the handler.
    QCOMPARE(window->COMMAND(0, 0, reinterpret_cast<long long>(status)), 0);
    QCOMPARE(window->GetMainPanel().size(), before + 1);
    MainPanel *floating = window->GetMainPanel().last();
    QCOMPARE(status->GetMainPanel(), floating);
    floating->setGeometry(400, 50, 380, 300);
    QVERIFY(QTest::qWaitForWindowExposed(floating));

    // Title 0: whether the cursor is over another main panel's docking target.
    QCursor::setPos(dockingPoint(floating));
    // The panel passed in is the one that asks, and its own target does not count. With the cursor
    // over the floating panel's bar, the embedded panel gets 1 and the floating one itself 0.
    QCOMPARE(window->COMMAND(1, 0, reinterpret_cast<long long>(embedded)), 1);
    QCOMPARE(window->COMMAND(1, 0, reinterpret_cast<long long>(floating)), 0);

    // Tab 1: a list dropped there joins that panel.
    QList<REZEZIVED2::DispPanel *> list {newDisplay(ePrimaryLog), newDisplay(ePrimaryMap1)};
    QCOMPARE(window->COMMAND(0, 1, reinterpret_cast<long long>(&list)), 0);
    QCOMPARE(window->GetMainPanel().size(), before + 1);
    // The status panel that opened this main panel plus the two from the list.
    QCOMPARE(floating->GetTabWidget()->count(), 3);
    QCOMPARE(list.at(1)->GetMainPanel(), floating);

    // Tab 2: the counts, a kind group included.
    QCOMPARE(window->COMMAND(0, 2, ePrimaryLog), 1);
    QCOMPARE(window->COMMAND(0, 2, ePrimaryFirstFreeMap), 1);

    // Display panel 0: full screen, then out of it.
    QCOMPARE(window->COMMAND(3, 0, 1), 0);
    QCOMPARE(window->getWindowMode(), 3);
    QCOMPARE(window->COMMAND(3, 0, 0), 0);
    QVERIFY(window->getWindowMode() != 3);

    // The main-frame family and unknown ones: nothing, whatever the parameter.
    const int mode = window->getWindowMode();
    QCursor::setPos(5000, 5000);
    for (unsigned int type : {2u, 4u, 99u}) {
        for (unsigned int code : {0u, 1u, 2u})
            QCOMPARE(window->COMMAND(type, code, reinterpret_cast<long long>(list.at(0))), 0);
    }
    QCOMPARE(window->GetMainPanel().size(), before + 1);
    QCOMPARE(floating->GetTabWidget()->count(), 3);
    QCOMPARE(window->getWindowMode(), mode);

    // The panel may outlive the call until the event loop deletes it. The guarded pointer turns
    // null at that moment, so the next test does not start with a panel on its way out.
    QPointer<MainPanel> gone(floating);
    window->DeleteMainPanel(floating->GetID());
    QTRY_VERIFY(gone.isNull());
}

// A list of display panels tests each floating main panel's wider target (its title bar) unless
// it is the first test and the panel holds more tabs than one; one display panel alone is only
// taken in over a tab bar.
void TestShellDialogs::severalPanelsTakeTheWiderTarget()
{
    Ruridure *window = Ruridure::GetInstance();
    const int before = window->GetMainPanel().size();
    QCursor::setPos(5000, 5000);
    MainPanel *single = window->AddMainPanel(newDisplay(ePrimaryStatus));
    MainPanel *pair = window->AddMainPanel(newDisplay(ePrimaryLog));
    QVERIFY(pair->GetTabWidget()->AttachDisplay(newDisplay(ePrimaryMap1)));
    pair->setHiddenTabBar(false);
    // The two rectangles do not overlap: one ends at x 299 and the other begins at x 400. The
    // cursor is then over one floating panel at a time, and the result does not depend on which is
    // in front.
    single->setGeometry(0, 330, 300, 250);
    pair->setGeometry(400, 50, 380, 300);
    QVERIFY(QTest::qWaitForWindowExposed(single));
    QVERIFY(QTest::qWaitForWindowExposed(pair));
    QCursor::setPos(pair->GetTitleBar()->mapToGlobal(pair->GetTitleBar()->rect().center()));
    // Makes sure the cursor is on the title bar alone. If the tab bar reached this point too, the
    // single panel below would be taken in and the difference under test would vanish.
    QVERIFY(!pair->GetTabWidget()->tabBar()->rect().contains(
        pair->GetTabWidget()->tabBar()->mapFromGlobal(QCursor::pos())));

    // Alone, over the title bar of a panel with two tabs: not taken in.
    REZEZIVED2::DispPanel *alone = newDisplay(ePrimaryEvent);
    MainPanel *own = window->AddMainPanel(alone);
    QVERIFY(own != pair);
    QCOMPARE(window->GetMainPanel().size(), before + 3);
    window->DeleteMainPanel(own->GetID());

    // In a list: the one-tab panel before it makes the wider test the rule, so the title counts.
    QList<REZEZIVED2::DispPanel *> list {newDisplay(ePrimaryPlayback1), newDisplay(ePrimaryLive2)};
    window->AddAllMainPanel(&list);
    QCOMPARE(list.at(0)->GetMainPanel(), pair);
    QCOMPARE(list.at(1)->GetMainPanel(), pair);
    // Two tabs of its own plus the two from the list, and no main panel added for either.
    QCOMPARE(pair->GetTabWidget()->count(), 4);
    QCOMPARE(window->GetMainPanel().size(), before + 2);

    for (MainPanel *panel : {pair, single}) {
        QPointer<MainPanel> gone(panel);
        // The id is read at the moment of the deletion, since deleting another panel can change
        // it.
        window->DeleteMainPanel(panel->GetID());
        QTRY_VERIFY(gone.isNull());
    }
    QCOMPARE(window->GetMainPanel().size(), before);
}

void TestShellDialogs::lockedProgramHook()
{
    // The hook belongs to the application object, which is why main() creates this class. The
    // events below go to an unrelated widget and still have to reach the title bar's lockScreen
    // signal.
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
    // Made after the disconnect above, which drops every receiver of the signal and would have
    // silenced the spy as well.
    QSignalSpy locks(title, &TitlebarEx::lockScreen);

    title->setScreenLock(false);
    QTest::keyClick(&target, Qt::Key_Escape);
    QTest::mouseRelease(&target, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(locks.count(), 0);

    title->setScreenLock(true);
    // Escape emits at once, without a question; the right button asks first, and No must leave the
    // count as it is.
    QTest::keyClick(&target, Qt::Key_Escape);
    QCOMPARE(locks.count(), 1);
    {
        BoxAnswerer no(false);
        // Returns once the box has been answered, so the checks below need no waiting. The block
        // ends the answerer's life before the next one starts, or a No and a Yes would compete for
        // the same box.
        QTest::mouseRelease(&target, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(no.texts, QStringList {QStringLiteral("Do you want unlock?")});
        QCOMPARE(locks.count(), 1);
    }
    {
        BoxAnswerer yes(true);
        QTest::mouseRelease(&target, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(yes.texts.size(), 1);
        QCOMPARE(locks.count(), 2);
    }
    // Releases while the question is open, on the box itself and elsewhere, ask nothing more.
    {
        bool posted = false;
        BoxAnswerer yes(true, [&target, &posted](QColorMessageBox *box) {
            // Posts on the first box only. Were one of the three releases to open a second box,
            // posting again from there would feed a chain of questions instead of showing up as
            // one extra text.
            if (std::exchange(posted, true))
                return;
            postRightRelease(box);
            postRightRelease(box->messageLabel());
            postRightRelease(&target);
        });
        QTest::mouseRelease(&target, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(yes.texts.size(), 1);
        QCOMPARE(yes.mostOpen, 1);
        QCOMPARE(locks.count(), 3);
    }
    title->setScreenLock(false);
}

// Stored automatic-login values that match no user left nobody logged in and no dialog open.
void TestShellDialogs::failedAutoLoginShowsTheDialog()
{
    // The id exists and the password does not match the stored one, so the automatic login fails
    // on the password.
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
            // A close from code is not a spontaneous event as the desktop's is, and the exit
            // question is not expected here; that is why no answerer is set up.
            panel->loginDialog()->close();
        }
    });
    watcher.start(50);
    // Started from the event loop, because the slot stays inside the modal dialog until the
    // watcher closes it. Called directly, it would hold up the wait below.
    QTimer::singleShot(0, panel, &MainPanel::slotAutoLogin);
    QTRY_VERIFY_WITH_TIMEOUT(shown, 10000);
    watcher.stop();
    QTRY_VERIFY(!panel->loginDialog());
    m_config->m_PreferenceData.auto_login = false;
}

// Yes to the exit question of the login dialog ends the program. The loop used to end only when
// the last visible window closed, so a box or pop-up left open kept a program without main
// window running.
void TestShellDialogs::exitFromTheLoginEndsTheProgramWithAWindowLeft()
{
    Ruridure *window = Ruridure::GetInstance();
    QWidget leftover;
    leftover.show();
    LoginDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    BoxAnswerer yes(true);
    // Queued so that the close arrives once exec() is running; an exit requested before that would
    // not end the loop.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.windowHandle()->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // Ends a loop that would otherwise run on. Its code 99 fails the comparison with 0, so a hang
    // is told apart from a proper exit.
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(yes.texts, QStringList {QStringLiteral("Are you sure you want to exit the program?")});
    QVERIFY(!dialog.isVisible());
    // The loop ended although this window is still open, so its end did not come from the last
    // window closing.
    QVERIFY(leftover.isVisible());
    QVERIFY(window->IsClosing());
    // With the closing under way, a further request is refused and changes nothing.
    QVERIFY(!window->closeWindowEx());
    Ruridure::DeleteInstance();

    // Reads the newest log row with a separate sqlite3 process, after the main window has been
    // deleted. The tool joins columns with a bar by default, so "0|1" is category 0 with the log
    // value 1.
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {m_config->GetWorkDir() + QStringLiteral("/activeLogDatabase.db3"),
                  QStringLiteral("SELECT category, log FROM tlb_log ORDER BY seq DESC "
                                 "LIMIT 1")});
    QVERIFY(sqlite.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(), QStringLiteral("0|1"));
}

// Written out because the tests need their own application class and a prepared environment. The
// folders are set before the application exists, so nothing reads or writes the user's real
// settings, data or lock file. `home` is declared first and so is removed last, after the
// application is gone.
int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QZovivevoApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_shelldialogs"));
    // Lays fonts out at 96 dpi whatever the screen reports, so that the sizes checked in the tests
    // do not vary with the display.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestShellDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shelldialogs.moc"
