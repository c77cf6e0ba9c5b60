// Typing and window activation for real, under an X server and openbox of the test's own.
#include "Widgets/ColorLineEdit.h"
#include "Widgets/NavBar.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// False if the program cannot be started, runs longer than 15 seconds, crashes or returns an error
// code.
bool xdotool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The decimal form of the X window id, as xdotool takes it. winId() creates the native window if
// there is none yet.
QString windowId(QWidget *window)
{
    return QString::number(window->winId());
}

} // namespace

// Each test shows its own windows and switches between them through the window manager, because
// activation and keyboard focus are what is being tested.
class TestWidgetsX : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typedAddressIsPlainDottedQuad_data();
    void typedAddressIsPlainDottedQuad();
    void deactivationClosesOnce();
};

void TestWidgetsX::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QVERIFY2(xdotool({"version"}), "xdotool is missing");
}

void TestWidgetsX::typedAddressIsPlainDottedQuad_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("address") << "192.168.1.10"
                             << "192.168.1.10";
    // An octet may not exceed 255, so the last digit of 300 is refused and 30 stays.
    QTest::newRow("octet of 300") << "10.0.0.300"
                                  << "10.0.0.30";
}

// Typed into the masked field, "192.168.1.10" came back as " 192 .  . 168 . 110".
void TestWidgetsX::typedAddressIsPlainDottedQuad()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QColorIpEdit edit;
    edit.setWindowTitle(QStringLiteral("address"));
    edit.resize(200, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The typed keys go to whichever window has the focus, so this one must be active before
    // typing starts.
    QVERIFY(xdotool({"windowactivate", "--sync", windowId(&edit)}));
    QTRY_VERIFY_WITH_TIMEOUT(edit.hasFocus(), 10000);
    QVERIFY(xdotool({"type", "--delay", "40", typed}));
    QTRY_COMPARE_WITH_TIMEOUT(edit.text(), text, 10000);
    QTest::qWait(200);
    QCOMPARE(edit.text(), text);
}

void TestWidgetsX::deactivationClosesOnce()
{
    NavBar bar;
    NavBarGroup *group = bar.addGroup(QStringLiteral("Display"));
    group->addItem(QStringLiteral("Full screen"), 1);
    bar.resize(160, 120);
    bar.move(50, 50);
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.resize(200, 100);
    other.move(400, 50);
    other.show();
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(xdotool({"windowactivate", "--sync", windowId(&bar)}));
    QTRY_VERIFY_WITH_TIMEOUT(bar.isActiveWindow(), 10000);

    // Created once the bar is active, so reports from the setup are not counted.
    QSignalSpy menu(&bar, &NavBar::menu_click);
    // Activating the other window is what deactivates the bar; it must then emit menu_click once,
    // with 999 as its first argument.
    QVERIFY(xdotool({"windowactivate", "--sync", windowId(&other)}));
    QTRY_COMPARE_WITH_TIMEOUT(menu.size(), 1, 10000);
    QCOMPARE(menu.first().at(0).toUInt(), 999u);
    // Gives a second report time to arrive before the count is confirmed.
    QTest::qWait(300);
    QCOMPARE(menu.size(), 1);

    // Activating it again reports nothing.
    QVERIFY(xdotool({"windowactivate", "--sync", windowId(&bar)}));
    QTRY_VERIFY_WITH_TIMEOUT(bar.isActiveWindow(), 10000);
    QTest::qWait(200);
    QCOMPARE(menu.size(), 1);
}

QTEST_MAIN(TestWidgetsX)
#include "tst_widgetsx.moc"
