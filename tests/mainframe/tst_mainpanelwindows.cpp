// Detached main panels as real windows under an X server of the test's own with openbox: a tab
// detached from the main window's bar away from every tab bar opens a frameless window of the
// metric size, centred on the screen under the cursor; its title bar dragged onto the main
// window's tabs docks the tab and the window goes; maximise, full screen and Escape bring the
// geometry back, read with xwininfo. xdotool drives the mouse and the keys.
#include "MainWindowTest.h"
#include "TestUsers.h"
#include "XDrag.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabBar.h"
#include "MainFrame/TabWidget.h"
#include "Shell/Ruridure.h"
#include "MainFrame/TitlebarEx.h"

#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QStandardPaths>
#include <QTest>

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;

class TestMainPanelWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dragOutAndDockBack();
    void maximiseFullScreenAndEscape();

private:
    MainPanel *detachSecondTab();

    QTemporaryDir m_home;
    QGlobalConfig *m_config = nullptr;
    Ruridure *m_window = nullptr;
    MainPanel *m_embedded = nullptr;
};

void TestMainPanelWindows::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QVERIFY2(XDrag::run({QStringLiteral("version")}), "xdotool is missing");
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty());
    QVERIFY(m_home.isValid());
    QString error;
    QVERIFY2(MainWindowTest::setUpHub(&error), qPrintable(error));
    m_config = QGlobalConfig::GetInstance();
    TySpUserInfo user = NewTestUser(QStringLiteral("operator"), QStringLiteral("operator-pw"));
    user->full_access = true;
    QVERIFY(m_config->CreateUser(user, true));
    m_config->Set_LoginUser(user->id, false);

    m_window = Ruridure::GetInstance();
    m_window->setFramelessHelper();
    QVERIFY(m_window->createWidgets());
    m_embedded = m_window->GetMainPanel(0);
    QVERIFY(m_embedded);
    QCOMPARE(m_embedded->GetTabWidget()->count(), 1); // the first live panel
    m_window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, 0, -200));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTest::qWait(500);
}

MainPanel *TestMainPanelWindows::detachSecondTab()
{
    REZEZIVED2::TabWidget *tabs = m_embedded->GetTabWidget();
    if (!tabs->addDisplay(ePrimaryFirstFreeLive))
        return nullptr;
    const int panels = m_window->GetMainPanel().size();
    // The tab bar's own drag is tested with the tab widget; here the request it sends on a release
    // away from every tab bar.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center() + QPoint(0, 300));
    QTest::qWait(200);
    tabs->slotTabDetachRequested(tabs->count() - 1);
    QElapsedTimer clock;
    clock.start();
    while (m_window->GetMainPanel().size() == panels && clock.elapsed() < 10000)
        QTest::qWait(50);
    return m_window->GetMainPanel().size() == panels + 1 ? m_window->GetMainPanel().last() : nullptr;
}

void TestMainPanelWindows::dragOutAndDockBack()
{
    MainPanel *detached = detachSecondTab();
    QVERIFY2(detached, "detaching the tab made no window");
    QPointer<MainPanel> guard(detached);
    QCOMPARE(m_embedded->GetTabWidget()->count(), 1);
    QCOMPARE(detached->GetTabWidget()->count(), 1);
    QVERIFY(detached->isDetached());
    QVERIFY(detached->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(QTest::qWaitForWindowExposed(detached));

    // The metric size (at least 960 x 600), centred on the screen under the cursor.
    GUI_SKIN::CSkinEntry *skin = m_window->GetSkinEntry();
    const QSize metric(int(skin->get_coordinate_size(0)), int(skin->get_coordinate_size(1)));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect seen;
    QTRY_VERIFY_WITH_TIMEOUT((seen = XDrag::windowGeometry(detached->winId())).isValid(), 10000);
    QCOMPARE(seen.size(), metric.expandedTo(QSize(960, 600)));
    QVERIFY(seen.width() >= 960 && seen.height() >= 600);
    QCOMPARE(seen.topLeft(),
             QPoint(screen.left() + (screen.width() - metric.width()) / 2,
                    screen.top() + (screen.height() - metric.height()) / 2));

    // Its title bar dragged onto the main window's tabs: the tab joins them, the window goes.
    REZEZIVED2::TitlebarEx *title = detached->GetTitleBar();
    const QPoint grab = title->mapToGlobal(QPoint(title->width() / 3, title->height() / 2));
    auto *bar = m_embedded->GetTabWidget()->GetTabBar();
    const QPoint target = bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() / 2));
    QVERIFY(XDrag::drag(grab, target, 15));
    QTRY_COMPARE_WITH_TIMEOUT(m_embedded->GetTabWidget()->count(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
    QCOMPARE(m_window->GetMainPanel().size(), 1);
    QVERIFY(m_embedded->GetTabWidget()->GetTabBar()->isVisible());
}

void TestMainPanelWindows::maximiseFullScreenAndEscape()
{
    MainPanel *detached = detachSecondTab();
    QVERIFY2(detached, "detaching the tab made no window");
    QVERIFY(QTest::qWaitForWindowExposed(detached));
    QRect normal;
    QTRY_VERIFY_WITH_TIMEOUT((normal = XDrag::windowGeometry(detached->winId())).isValid(), 10000);
    const QRect available = detached->screen()->availableGeometry();
    const QRect screen = detached->screen()->geometry();

    detached->setWindowMode(2);
    QTRY_COMPARE_WITH_TIMEOUT(XDrag::windowGeometry(detached->winId()), available, 10000);
    detached->setWindowMode(3);
    QTRY_COMPARE_WITH_TIMEOUT(XDrag::windowGeometry(detached->winId()), screen, 10000);
    QVERIFY(detached->GetTitleBar()->isHidden());

    // Escape leaves full screen back to the maximised geometry.
    detached->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(detached));
    QVERIFY(XDrag::run({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE_WITH_TIMEOUT(detached->getWindowMode(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(XDrag::windowGeometry(detached->winId()), available, 10000);
    QVERIFY(detached->GetTitleBar()->isVisible());

    // Normal: the size saved before maximising, centred in the available area.
    detached->setWindowMode(0);
    const QRect centred(QPoint(available.left() + (available.width() - normal.width()) / 2,
                               available.top() + (available.height() - normal.height()) / 2),
                        normal.size());
    QTRY_COMPARE_WITH_TIMEOUT(XDrag::windowGeometry(detached->winId()), centred, 10000);

    // The close button takes the window away.
    QPointer<MainPanel> guard(detached);
    detached->closeWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
}

int main(int argc, char *argv[])
{
    return MainWindowTest::run<TestMainPanelWindows>(argc, argv, "tst_mainpanelwindows");
}

#include "tst_mainpanelwindows.moc"
