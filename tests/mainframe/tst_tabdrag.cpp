// A real tab drag under an X server of the test's own: xdotool presses on a tab, moves out of
// the bar in steps and releases; the tab widget asks for the panel to get a new home.
#include "TabBar.h"
#include "TabWidget.h"

#include "ProgramPanels.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "XDrag.h"

#include "Config/GlobalConfig.h"
#include "DispPanel.h"
#include "MainPanel.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QPoint>
#include <QSignalSpy>
#include <QTest>

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;
using REZEZIVED2::TabBar;
using REZEZIVED2::TabWidget;

class tst_TabDrag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabDraggedOutOfTheBarAsksForANewHome();

private:
    QTemporaryDir m_root;
    TestContainer m_container;
};

void tst_TabDrag::initTestCase()
{
    // xdotool sends its mouse input to an X server, so on another platform plugin the drag would
    // never reach the widgets.
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QVERIFY2(XDrag::run({QStringLiteral("version")}), "xdotool is missing");
    QVERIFY(m_root.isValid());
    // Set before the panels are installed and the hub is first used, so that data paths looked up
    // from then on lie in the temporary directory.
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    InstallProgramPanels();
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    m_container.m_pSkinEntry = skin;
}

void tst_TabDrag::tabDraggedOutOfTheBarAsksForANewHome()
{
    MainPanel holder(0, nullptr, &m_container, true);
    auto *tabs = new TabWidget(&holder, &m_container, nullptr, TabWidget::MainFlag);
    tabs->setParentWindow(&holder);
    auto *layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    // Keeps what AttachDisplay() returns, because that is the pointer the signal is later compared
    // with.
    QList<DispPanel *> panels;
    for (int i = 0; i < 2; ++i) {
        auto *panel = new DispPanel(QGlobalConfig::GetInstance(), nullptr, &m_container, nullptr, 0);
        panel->SetPrimaryClassification(i);
        panel->SetDisplayName(QStringLiteral("Live %1").arg(i + 1));
        panels << tabs->AttachDisplay(panel);
    }
    holder.setGeometry(100, 100, 900, 500);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    holder.activateWindow();
    // Gives the window manager time to settle the window. The points below are screen positions
    // for the real pointer, and a window moved after mapToGlobal() would make the press miss the
    // tab.
    QTest::qWait(300);

    auto *bar = tabs->GetTabBar();
    QSignalSpy detach(tabs, &TabWidget::tabAttachRequested);
    // Index 1 is the second tab, "Live 2".
    const QPoint from = bar->mapToGlobal(bar->tabRect(1).center());
    const QPoint to = from + QPoint(60, 250); // well below the bar, over the panel
    QVERIFY2(XDrag::drag(from, to), "xdotool failed");
    QTRY_COMPARE_WITH_TIMEOUT(detach.count(), 1, 10000);
    QCOMPARE(detach.first().at(0).toInt(), 1);
    QCOMPARE(detach.first().at(1).value<DispPanel *>(), panels.at(1));
    // The tab has already left the widget when the request is out: two tabs before, one now.
    QCOMPARE(tabs->count(), 1);
    QVERIFY(!bar->GetDragWidget());
    // Only the spy listens to the request, so no new home takes the panel over and the test has to
    // delete it.
    delete panels.at(1);
}

QTEST_MAIN(tst_TabDrag)
#include "tst_tabdrag.moc"
