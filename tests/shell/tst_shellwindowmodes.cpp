// The main window's modes under a window manager: work area, full screen and back, and the
// splash's frames reaching it.
#include "Config/GlobalConfig.h"
#include "Shell/AppCommon.h"
#include "Shell/Ruridure.h"
#include "Shell/SplashDialog.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

#include <unistd.h>

// The slots run in declaration order and share the one window from Ruridure::GetInstance(), so a
// mode test starts in whatever mode the previous one left behind.
class TestShellWindowModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void workAreaFullScreenAndBack();
    void normalFullScreenAndBackStaysPut();
    void splashGetsTheSkinFrames();

private:
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

void TestShellWindowModes::initTestCase()
{
    GUI_SKIN::CSkinEntry *skin
        = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    Ruridure *window = Ruridure::GetInstance();
    window->m_pSkinEntry = skin;
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestShellWindowModes::workAreaFullScreenAndBack()
{
    Ruridure *window = Ruridure::GetInstance();
    QCOMPARE(window->setWindowMode(2), 2);
    // Mode 2 is judged by its effect, a window filling the available area. A window manager
    // applies geometry some time after the request, hence the retrying compare.
    QTRY_COMPARE(window->geometry(), available());
    QCOMPARE(window->setWindowMode(3), 3);
    QTRY_VERIFY(window->isFullScreen());
    // Mode 4 asks for the way back from full screen. The return value is the mode reached, not the
    // one requested: with 2 before full screen, asking for 4 yields 2.
    QCOMPARE(window->setWindowMode(4), 2);
    QTRY_VERIFY(!window->isFullScreen());
    QTRY_COMPARE(window->geometry(), available());
    QCOMPARE(window->getWindowMode(), 2);
}

void TestShellWindowModes::normalFullScreenAndBackStaysPut()
{
    Ruridure *window = Ruridure::GetInstance();
    QCOMPARE(window->setWindowMode(0), 0);
    // Waits until the window has left the work area of the previous test, so full screen is
    // entered from the normal mode.
    QTRY_VERIFY(window->geometry() != available());
    QCOMPARE(window->setWindowMode(3), 3);
    QTRY_VERIFY(window->isFullScreen());
    // Taken before mode 4 is requested, to show below that the request moves nothing.
    const QRect full = window->geometry();
    QCOMPARE(window->setWindowMode(4), 4);
    // Nothing to return to: the window is left where it is.
    QCOMPARE(window->getWindowMode(), 4);
    QCOMPARE(window->GetRestorePlacement(), 4);
    QCOMPARE(window->geometry(), full);
}

void TestShellWindowModes::splashGetsTheSkinFrames()
{
    UI::QSplashDialog splash(nullptr);
    // The branding's own pictures when it has them, else the skin's sixteen.
    const int branding = QGlobalConfig::GetInstance()->GetLogoInfo()->splash_images.size();
    QCOMPARE(splash.frameCount(), branding > 0 ? branding : 16);
    QCOMPARE(splash.size(), QSize(630, 414));
    QCOMPARE(splash.progressText(), QStringLiteral("Initialization..."));
    QCOMPARE(splash.labelTextColor(), QColor(255, 255, 255));
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QVERIFY(!splash.currentFrame().isNull());
    // Frames arrive every 100 ms from the animation's thread.
    QObject *animation = splash.findChild<QObject *>();
    // Without a name findChild gives the first QObject child it meets, so the emitter of
    // frameChanged must be that child.
    QVERIFY(animation);
    QSignalSpy frames(animation, SIGNAL(frameChanged(QPixmap)));
    // Three frames at 100 ms take about 0.3 s; the 10 s limit leaves room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 3, 10000);
    emit splash.signalChangeProgressText(QStringLiteral("Initialization of GUI..."));
    QTRY_COMPARE(splash.progressText(), QStringLiteral("Initialization of GUI..."));
    // Escape rejects an ordinary QDialog; the splash has to stay visible through both keys.
    QTest::keyClick(&splash, Qt::Key_Escape);
    QTest::keyClick(&splash, Qt::Key_Return);
    QVERIFY(splash.isVisible());
}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // Set before the application object and the configuration exist, so paths derived from these
    // variables lie in the temporary directory and not in the user's home.
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_shellwindowmodes"));
    TestShellWindowModes test;
    const int result = QTest::qExec(&test, argc, argv);
    // The window's threads end with the process; the main window's own end is tested elsewhere.
    _exit(result);
}

#include "tst_shellwindowmodes.moc"
