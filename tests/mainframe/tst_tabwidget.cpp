#include "TabBar.h"
#include "TabWidget.h"

#include "SkinLoader.h"

#include "Config/GlobalConfig.h"
#include "DispPanel.h"
#include "MainFrameCallback.h"
#include "MainPanel.h"
#include "Session/XDIManager.h"
#include "Shell/VxContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxMenu.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The tab widget and its tab bar offscreen: the factory's kinds and limits counted over every
// main panel, the "Add" menu by the user's rights, closing and the last tab, and tab drags that
// ask for a move or a new home.

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;
using REZEZIVED2::TabBar;
using REZEZIVED2::TabWidget;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// The main window as a tab widget sees it: it counts panels over every tab widget it knows, the
// way the main window counts over its main panels, and answers the docking test as told.
class CountingContainer : public VxContainer
{
public:
    int COMMAND(unsigned int type, unsigned int code, long long param) override
    {
        if (type == 0 && code == 2) {
            int found = 0;
            for (TabWidget *tabs : qAsConst(tabWidgets))
                found += tabs->getExistPanelCount(EPrimaryClassification(param), true);
            return found;
        }
        if (type == 1 && code == 0)
            return dockTarget ? 1 : 0;
        return 0;
    }
    QList<TabWidget *> tabWidgets;
    bool dockTarget = false;
};

class CallbackProbe : public MainFrame_callback
{
public:
    void callFullScreen(bool) override { }
    QWidget *getSidePanelWidget() override { return nullptr; }
};

// Closes the next refusal box as soon as it runs and keeps its text.
class RefusalCatcher : public QObject
{
public:
    RefusalCatcher()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts.append(box->messageLabel() ? box->messageLabel()->text() : QStringLiteral("?"));
            box->done(0);
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

QStringList actionTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

} // namespace

class tst_TabWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void factoryKindsAndLimits_data();
    void factoryKindsAndLimits();
    void titles_data();
    void titles();
    void addLiveCountsEveryMainPanel();
    void menuEntriesByRight_data();
    void menuEntriesByRight();
    void closingKeepsTheLastTab_data();
    void closingKeepsTheLastTab();
    void tabDrags_data();
    void tabDrags();
    void layoutButtonsDriveOnePanel();
    void layoutButtonsShowTheirWholeLabel();
    void closedPanelIsReplacedByRight_data();
    void closedPanelIsReplacedByRight();
    void dropsFromOutsideStopAtThePanel();

private:
    void logIn(quint64 authority);
    TabWidget *makeTabs(bool embedded);
    DispPanel *standIn(int kind, const QString &name);
    void sendMouse(QWidget *to, QEvent::Type type, QPoint at, Qt::MouseButtons held);

    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    CountingContainer m_container;
    CallbackProbe m_callback;
    std::vector<std::unique_ptr<QWidget>> m_windows;
    int m_users = 0;
};

void tst_TabWidget::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    GetXDIManager()->SetGlobalConfig(m_hub);
}

void tst_TabWidget::init()
{
    QCursor::setPos(5000, 5000); // over no tab: panels taken in go to the end
    logIn(QGlobalConfig::kAllRights);
}

void tst_TabWidget::cleanup()
{
    m_container.tabWidgets.clear();
    m_container.dockTarget = false;
    m_windows.clear();
    m_hub->Set_LoginUser(QString(), false);
}

void tst_TabWidget::logIn(quint64 authority)
{
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("user%1").arg(++m_users);
    user->password = QStringLiteral("pw");
    user->authority = authority;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

// A tab widget in a window of its own with a main panel (not built) as its parent window.
TabWidget *tst_TabWidget::makeTabs(bool embedded)
{
    auto *holder = new MainPanel(embedded ? 0 : 1, nullptr, &m_container, true);
    m_windows.emplace_back(holder);
    auto *tabs = new TabWidget(holder, &m_container, &m_callback, embedded ? TabWidget::MainFlag : 0);
    tabs->setParentWindow(holder);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    holder->resize(900, 500);
    m_container.tabWidgets.append(tabs);
    return tabs;
}

DispPanel *tst_TabWidget::standIn(int kind, const QString &name)
{
    auto *panel = new DispPanel(m_hub, nullptr, &m_container, nullptr, 0);
    panel->SetPrimaryClassification(kind);
    panel->SetDisplayName(name);
    return panel;
}

void tst_TabWidget::sendMouse(QWidget *to, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

void tst_TabWidget::factoryKindsAndLimits_data()
{
    QTest::addColumn<QList<int>>("open"); // kinds open in another main panel
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("kind"); // -1: no panel
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("refusal"); // empty: no message

    const QString noLive = QStringLiteral("No More Live Display can be added");
    QTest::newRow("first free live") << QList<int>() << -2 << 0 << "Live 1" << QString();
    QTest::newRow("first free live, 1 and 3 open") << QList<int> {0, 2} << -2 << 1 << "Live 2" << QString();
    QTest::newRow("first free live, all open") << QList<int> {0, 1, 2, 3} << -2 << -1 << QString() << noLive;
    QTest::newRow("specific free live") << QList<int> {0} << 3 << 3 << "Live 4" << QString();
    // A value already open anywhere is refused, not opened a second time.
    QTest::newRow("specific live open already") << QList<int> {1} << 1 << -1 << QString() << noLive;
    // The family total holds even when the value asked for is free.
    QTest::newRow("specific live, family full") << QList<int> {0, 0, 2, 3} << 1 << -1 << QString() << noLive;
    QTest::newRow("none") << QList<int>() << -1 << -1 << QString() << QString();
    QTest::newRow("below range") << QList<int>() << -3 << -1 << QString() << QString();
    QTest::newRow("above range") << QList<int>() << 19 << -1 << QString() << QString();
    // Kinds whose panels this build has not got yet give nothing and say nothing.
    for (int kind : {4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18})
        QTest::newRow(qPrintable(QStringLiteral("no panel class %1").arg(kind)))
            << QList<int>() << kind << -1 << QString() << QString();
}

void tst_TabWidget::factoryKindsAndLimits()
{
    QFETCH(QList<int>, open);
    QFETCH(int, request);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, refusal);

    TabWidget *other = makeTabs(false);
    for (int value : open)
        other->AttachDisplay(standIn(value, QStringLiteral("open")));
    TabWidget *tabs = makeTabs(true);

    RefusalCatcher catcher;
    std::unique_ptr<DispPanel> panel(tabs->CreatePanel(EPrimaryClassification(request)));
    QCOMPARE(catcher.texts, refusal.isEmpty() ? QStringList() : QStringList {refusal});
    if (kind < 0) {
        QVERIFY(!panel);
        return;
    }
    QVERIFY(panel);
    QCOMPARE(panel->GetPrimaryClassification(), kind);
    QCOMPARE(panel->GetDisplayName(), title);
    QCOMPARE(tabs->count(), 0); // made, not yet added
}

void tst_TabWidget::titles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("live 1") << 0 << "Live 1";
    QTest::newRow("live 4") << 3 << "Live 4";
    QTest::newRow("playback 1") << 5 << "Playback1";
    QTest::newRow("playback 2") << 6 << "Playback2";
    QTest::newRow("map 1") << 10 << "Map1";
    QTest::newRow("map 5") << 14 << "Map5";
    QTest::newRow("decoder") << 17 << "DEC";
    QTest::newRow("plate recognition") << 18 << "LPR";
}

void tst_TabWidget::titles()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QCOMPARE(TabWidget::TitleOfKind(EPrimaryClassification(kind)), title);
}

void tst_TabWidget::addLiveCountsEveryMainPanel()
{
    TabWidget *detached = makeTabs(false);
    detached->AttachDisplay(standIn(2, QStringLiteral("Live 3")));
    TabWidget *tabs = makeTabs(true);
    QVERIFY(tabs->addDisplay(ePrimaryFirstFreeLive));
    tabs->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(tabs->window()));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Live 1"));

    // "Add Live" as the operator picks it from the menu.
    auto addLive = [tabs] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, tabs->tabBar()->geometry().center(),
                                tabs->mapToGlobal(tabs->tabBar()->geometry().center()));
        QApplication::sendEvent(tabs, &event);
        QAction *add = nullptr;
        for (QAction *action : tabs->contextMenu()->actions()) {
            if (action->text() == QLatin1String("Add Live"))
                add = action;
        }
        tabs->contextMenu()->hide();
        if (add)
            add->trigger();
        return add != nullptr;
    };
    RefusalCatcher catcher;
    QVERIFY(addLive());
    QVERIFY(addLive());
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Live 2"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Live 4"));
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(catcher.texts.isEmpty());
    QVERIFY(addLive());
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(catcher.texts, QStringList {QStringLiteral("No More Live Display can be added")});
}

void tst_TabWidget::menuEntriesByRight_data()
{
    QTest::addColumn<qint64>("authority"); // -1: logged in without a record
    QTest::addColumn<bool>("overTab");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("every right, over a tab") << qint64(8191) << true << QStringList {"Close Display", "Add Live"};
    QTest::newRow("every right, beside the tabs") << qint64(8191) << false << QStringList {"Add Live"};
    QTest::newRow("live only") << qint64(1) << true << QStringList {"Close Display", "Add Live"};
    // Playback, map, event and decoder would come with their panels.
    QTest::newRow("playback only") << qint64(0x20) << true << QStringList {"Close Display"};
    QTest::newRow("no record") << qint64(-1) << true << QStringList {"Close Display"};
}

void tst_TabWidget::menuEntriesByRight()
{
    QFETCH(qint64, authority);
    QFETCH(bool, overTab);
    QFETCH(QStringList, entries);
    if (authority < 0)
        m_hub->Set_LoginUser(QStringLiteral("ghost"), false);
    else
        logIn(quint64(authority));

    TabWidget *tabs = makeTabs(true);
    tabs->AttachDisplay(standIn(0, QStringLiteral("Live 1")));
    tabs->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(tabs->window()));
    QTabBar *bar = tabs->tabBar();
    const QRect first = bar->tabRect(0).translated(bar->pos());
    const QPoint at = overTab ? first.center() : QPoint(first.right() + 30, first.center().y());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
    QApplication::sendEvent(tabs, &event);
    QCOMPARE(actionTexts(tabs->contextMenu()), entries);
    QVERIFY(tabs->contextMenu()->isVisible());
    QCOMPARE(tabs->contextMenu()->property("mouseRightClickPos").toPoint(), at);
    tabs->contextMenu()->hide();

    // Below the bar, with tabs, there is no menu at all.
    const QPoint below(20, bar->geometry().bottom() + 40);
    QContextMenuEvent outside(QContextMenuEvent::Mouse, below, tabs->mapToGlobal(below));
    QApplication::sendEvent(tabs, &outside);
    QVERIFY(!tabs->contextMenu()->isVisible());
}

void tst_TabWidget::closingKeepsTheLastTab_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::newRow("embedded main panel") << true;
    QTest::newRow("detached main panel") << false;
}

void tst_TabWidget::closingKeepsTheLastTab()
{
    QFETCH(bool, embedded);
    TabWidget *tabs = makeTabs(embedded);
    QPointer<DispPanel> first = tabs->AttachDisplay(standIn(0, QStringLiteral("Live 1")));
    QPointer<DispPanel> second = tabs->AttachDisplay(standIn(1, QStringLiteral("Live 2")));
    tabs->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(tabs->window()));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(first->GetTabIndex(), 0);
    QCOMPARE(second->GetTabIndex(), 1);
    QCOMPARE(first->GetMainPanel(), tabs->getParentWindow());
    QTabBar *bar = tabs->tabBar();
    // Only one tab shows its close button: the last one put in.
    QVERIFY(bar->tabButton(1, QTabBar::RightSide)->isVisible());
    QVERIFY(!bar->tabButton(0, QTabBar::RightSide)->isVisible());

    QSignalSpy firstName(tabs, &TabWidget::signalFirstTabName);
    qobject_cast<QAbstractButton *>(bar->tabButton(1, QTabBar::RightSide))->click();
    QCOMPARE(tabs->count(), 1);
    QVERIFY(!second);
    QCOMPARE(firstName.count(), 1);
    QCOMPARE(firstName.first().first().toString(), QStringLiteral("Live 1"));
    QCOMPARE(bar->isVisible(), embedded);

    // The last tab stays, by its button and by index.
    tabs->setHiddenTabBar(false);
    qobject_cast<QAbstractButton *>(bar->tabButton(0, QTabBar::RightSide))->click();
    emit tabs->tabCloseRequested(0);
    QCOMPARE(tabs->count(), 1);
    QVERIFY(first);
}

void tst_TabWidget::tabDrags_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<int>("tabCount");
    QTest::addColumn<int>("distance"); // pixels moved with the button held
    QTest::addColumn<bool>("outside"); // released outside the bar
    QTest::addColumn<QString>("outcome"); // "", "detach" or "move"

    const int far = QApplication::startDragDistance() + 5;
    QTest::newRow("embedded, single tab") << true << 1 << far << true << QString();
    QTest::newRow("detached, single tab") << false << 1 << far << true << "detach";
    QTest::newRow("embedded, two tabs, out of the bar") << true << 2 << far << true << "detach";
    QTest::newRow("embedded, two tabs, inside the bar") << true << 2 << far << false << "move";
    QTest::newRow("shorter than the drag distance")
        << true << 2 << QApplication::startDragDistance() - 2 << true << QString();
}

void tst_TabWidget::tabDrags()
{
    QFETCH(bool, embedded);
    QFETCH(int, tabCount);
    QFETCH(int, distance);
    QFETCH(bool, outside);
    QFETCH(QString, outcome);

    TabWidget *tabs = makeTabs(embedded);
    QList<DispPanel *> panels;
    for (int i = 0; i < tabCount; ++i)
        panels << tabs->AttachDisplay(standIn(i, QStringLiteral("Live %1").arg(i + 1)));
    tabs->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(tabs->window()));
    auto *bar = qobject_cast<TabBar *>(tabs->tabBar());
    QVERIFY(bar);
    QSignalSpy detach(tabs, &TabWidget::tabAttachRequested);
    QSignalSpy move(bar, &TabBar::tabMoveRequested);

    const QPoint press = bar->tabRect(0).center();
    const QPoint moved = press + QPoint(distance, 0);
    sendMouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, moved, Qt::LeftButton);
    const bool dragging = !outcome.isEmpty();
    QCOMPARE(bar->GetDraggedTab(), dragging ? 0 : -1);
    QCOMPARE(bar->GetDragWidget() != nullptr, dragging);
    const QPoint release = outside ? QPoint(moved.x(), bar->height() + 200) : moved;
    if (dragging) {
        // Over another main panel's tabs the drag widget says the tab would join it.
        m_container.dockTarget = true;
        sendMouse(bar, QEvent::MouseMove, release, Qt::LeftButton);
        QCOMPARE(bar->GetDragWidget()->mode(), REZEZIVED2::DragWidget::ModeAttach);
        m_container.dockTarget = false;
        sendMouse(bar, QEvent::MouseMove, release, Qt::LeftButton);
        QCOMPARE(bar->GetDragWidget()->mode(), REZEZIVED2::DragWidget::ModeNormal);
    }
    sendMouse(bar, QEvent::MouseButtonRelease, release, Qt::NoButton);
    QVERIFY(!bar->GetDragWidget());
    QCOMPARE(bar->GetDraggedTab(), -1);

    // The tab widget acts on the request after the release has been handled.
    QCOMPARE(detach.count(), 0);
    QCOMPARE(tabs->count(), tabCount);
    QTest::qWait(50);
    QCOMPARE(detach.count(), outcome == QLatin1String("detach") ? 1 : 0);
    QCOMPARE(move.count(), outcome == QLatin1String("move") ? 1 : 0);
    if (outcome == QLatin1String("detach")) {
        QCOMPARE(detach.first().at(0).toInt(), 0);
        QCOMPARE(detach.first().at(1).value<DispPanel *>(), panels.first());
        QCOMPARE(tabs->count(), tabCount - 1);
        delete panels.first(); // the main window would give it a home
    } else {
        QCOMPARE(tabs->count(), tabCount);
    }
    if (outcome == QLatin1String("move")) {
        // Released where no tab is under the cursor: the panel goes to the end with its button.
        QCOMPARE(tabs->Display(tabCount - 1), panels.first());
        QCOMPARE(panels.first()->GetTabIndex(), tabCount - 1);
        QVERIFY(bar->tabButton(tabCount - 1, QTabBar::RightSide));
    }
}

void tst_TabWidget::layoutButtonsDriveOnePanel()
{
    TabWidget *tabs = makeTabs(true);
    DispPanel *editing = tabs->AttachDisplay(standIn(0, QStringLiteral("Live 1")));
    tabs->AttachDisplay(standIn(1, QStringLiteral("Live 2")));
    tabs->window()->resize(1600, 500);
    tabs->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(tabs->window()));
    auto *bar = tabs->GetTabBar();
    for (int i = 0; i < 4; ++i)
        QVERIFY(bar->GetLayoutButton(i));

    bar->SetEnableCustomLayout(true, editing);
    bar->ShowLayoutBtns(true);
    tabs->setCurrentIndex(1);
    QVERIFY(!bar->GetLayoutButton(0)->isVisible()); // another tab is current
    tabs->setCurrentIndex(0);
    for (int i = 0; i < 4; ++i)
        QVERIFY(bar->GetLayoutButton(i)->isVisible());

    // Too narrow for the tabs and the buttons: all four go at once.
    tabs->window()->resize(200, 500);
    QTRY_VERIFY(!bar->GetLayoutButton(0)->isVisible());
    for (int i = 1; i < 4; ++i)
        QVERIFY(!bar->GetLayoutButton(i)->isVisible());

    bar->SetEnableCustomLayout(false, nullptr);
    QVERIFY(!bar->IsEnableCustomLayout());
    QVERIFY(!bar->GetCustomLayoutDispPanel());
}

namespace {

// Pixels of `image` that are neither its border (the top-left pixel's colour) nor its background
// (the commonest colour): the icon and the label.
int inkOf(const QImage &image)
{
    const QRgb border = image.pixel(0, 0);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    counts.remove(border);
    QRgb background = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    int ink = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        ink += it.key() != background ? it.value() : 0;
    return ink;
}

} // namespace

// Each layout button draws its icon and its whole label: made wider, it shows no more of them.
void tst_TabWidget::layoutButtonsShowTheirWholeLabel()
{
    TabWidget *tabs = makeTabs(true);
    tabs->AttachDisplay(standIn(0, QStringLiteral("Live 1")));
    auto *bar = tabs->GetTabBar();
    for (int i = 0; i < 4; ++i) {
        auto *button = qobject_cast<QAbstractButton *>(bar->GetLayoutButton(i));
        QVERIFY(button);
        const QSize size = button->size();
        const int shown = inkOf(button->grab().toImage());
        button->setFixedWidth(size.width() + 200);
        const int whole = inkOf(button->grab().toImage());
        button->setFixedSize(size);
        QVERIFY2(shown > 0 && shown == whole,
                 qPrintable(QStringLiteral("\"%1\" at %2 px shows %3 of %4 pixels")
                                .arg(button->text())
                                .arg(size.width())
                                .arg(shown)
                                .arg(whole)));
    }
}

void tst_TabWidget::closedPanelIsReplacedByRight_data()
{
    QTest::addColumn<quint64>("authority");
    QTest::addColumn<QString>("added"); // empty: nothing
    QTest::newRow("every right") << quint64(8191) << "Live 1";
    QTest::newRow("live") << quint64(1) << "Live 1";
    // Playback, status, log and map come first for these users; their panels are not built yet.
    QTest::newRow("playback") << quint64(0x20) << QString();
    QTest::newRow("status") << quint64(0x80) << QString();
}

void tst_TabWidget::closedPanelIsReplacedByRight()
{
    QFETCH(quint64, authority);
    QFETCH(QString, added);
    logIn(authority);
    TabWidget *tabs = makeTabs(true);
    // The only tab closes itself for lack of rights (a status panel at a login).
    tabs->AttachDisplay(standIn(7, QStringLiteral("Status")));
    tabs->slotClosedDisplay();
    QCOMPARE(tabs->count(), added.isEmpty() ? 1 : 2);
    if (!added.isEmpty())
        QCOMPARE(tabs->tabText(1), added);

    // With two tabs or more the other tabs stay and nothing is added.
    const int before = tabs->count();
    tabs->AttachDisplay(standIn(8, QStringLiteral("Log")));
    tabs->slotClosedDisplay();
    QCOMPARE(tabs->count(), before + 1);
}

void tst_TabWidget::dropsFromOutsideStopAtThePanel()
{
    TabWidget *tabs = makeTabs(true);
    DispPanel *panel = tabs->addDisplay(ePrimaryFirstFreeLive);
    QVERIFY(panel);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_root.filePath(QStringLiteral("clip.mp4")))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(tabs->eventFilter(panel, &enter));
    QVERIFY(enter.isAccepted());
    // A drop with no source in this program (a file manager's) never reaches the panel.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(tabs->eventFilter(panel, &drop));
    QVERIFY(!drop.isAccepted());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!tabs->eventFilter(panel, &press));
}

QTEST_MAIN(tst_TabWidget)
#include "tst_tabwidget.moc"
