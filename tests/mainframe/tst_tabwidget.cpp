#include "TabBar.h"
#include "TabWidget.h"

#include "ProgramPanels.h"
#include "SkinLoader.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Database/ActiveLogDatabase.h"
#include "Decoder/DecoderPanel.h"
#include "DispPanel.h"
#include "MainFrameCallback.h"
#include "MainPanel.h"
#include "Session/XDIManager.h"
#include "SidePanel.h"
#include "SidePanelViews.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxMenu.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

// The tab widget and its tab bar offscreen: the factory's kinds and limits counted over every
// main panel, the "Add" menu by the user's rights, closing and the last tab, and tab drags that
// ask for a move or a new home. The tables state the whole rule for every kind; a row whose
// panel class is not built yet says which it waits for, is checked to offer and make nothing,
// and its rule is an expected failure until that panel comes.

using REZEZIVED2::DecoderPanel;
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

// What the factory did: the refusal texts it showed, then the made panel's title and kind, or
// "nothing".
QString outcomeOf(const QStringList &refusals, DispPanel *panel)
{
    QStringList parts = refusals;
    if (panel)
        parts << QStringLiteral("%1 (%2)").arg(panel->GetDisplayName()).arg(panel->GetPrimaryClassification());
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral("; "));
}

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
    void addDecoderFromTheMenu();
    void movedDecoderTabAnswersItsNewWindowsDecoderTree();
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
    // A detached window built as the program builds it: its own tab widget, side panel and trees,
    // and the main panel as its panels' callback.
    MainPanel *makeWindow(unsigned short id);
    // The entry of the tab menu opened on the bar, as the operator sees it; null when not offered.
    QAction *menuEntry(TabWidget *tabs, const QString &text);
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
    InstallProgramPanels();
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    // The log tab reads the activity log as it is shown: a real one, empty.
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    QVERIFY(
        log->initLedgerix(m_root.filePath(QStringLiteral("activeLog.db3")), QStringLiteral("QSQLITE"), {}, {}, {}, {}));
    log->createTable();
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

MainPanel *tst_TabWidget::makeWindow(unsigned short id)
{
    auto *window = new MainPanel(id, nullptr, &m_container, true);
    m_windows.emplace_back(window);
    if (!window->Initialize(nullptr) || !window->GetTabWidget() || !window->GetSidePanel())
        return nullptr;
    m_container.tabWidgets.append(window->GetTabWidget());
    return window;
}

QAction *tst_TabWidget::menuEntry(TabWidget *tabs, const QString &text)
{
    const QPoint at = tabs->tabBar()->geometry().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
    QApplication::sendEvent(tabs, &event);
    QAction *found = nullptr;
    for (QAction *action : tabs->contextMenu()->actions()) {
        if (action->text() == text)
            found = action;
    }
    tabs->contextMenu()->hide();
    return found;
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
    QTest::addColumn<QString>("outcome"); // by the rule; see outcomeOf()
    QTest::addColumn<QString>("waitsFor"); // the panel class not built yet; empty when built

    const QString noLive = QStringLiteral("No More Live Display can be added");
    const QString noPlayback = QStringLiteral("No More Playback Display can be added");
    const QString noMap = QStringLiteral("No More Map Display can be added");
    const QString noDecoder = QStringLiteral("No More Decoder Display can be added");
    const QString none = QStringLiteral("nothing");
    const QString built;

    QTest::newRow("first free live") << QList<int>() << -2 << "Live 1 (0)" << built;
    QTest::newRow("first free live, 1 and 3 open") << QList<int> {0, 2} << -2 << "Live 2 (1)" << built;
    QTest::newRow("first free live, all open") << QList<int> {0, 1, 2, 3} << -2 << noLive << built;
    QTest::newRow("specific free live") << QList<int> {0} << 3 << "Live 4 (3)" << built;
    // A specific value meets the family's maximum with the count of that value alone.
    QTest::newRow("specific live open already") << QList<int> {1} << 1 << "Live 2 (1)" << built;
    QTest::newRow("specific live, the other values open") << QList<int> {0, 0, 2, 3} << 1 << "Live 2 (1)" << built;
    QTest::newRow("specific live open four times") << QList<int> {1, 1, 1, 1} << 1 << noLive << built;
    QTest::newRow("none") << QList<int>() << -1 << none << built;
    QTest::newRow("below range") << QList<int>() << -3 << none << built;
    QTest::newRow("above range") << QList<int>() << 19 << none << built;

    QTest::newRow("decoder request") << QList<int>() << 16 << "DEC (17)" << built;
    QTest::newRow("decoder") << QList<int>() << 17 << "DEC (17)" << built;
    QTest::newRow("decoder request, one open") << QList<int> {17} << 16 << noDecoder << built;
    QTest::newRow("decoder, one open") << QList<int> {17} << 17 << noDecoder << built;

    QTest::newRow("first free playback") << QList<int>() << 4 << "Playback1 (5)" << built;
    QTest::newRow("first free playback, 1 open") << QList<int> {5} << 4 << "Playback2 (6)" << built;
    QTest::newRow("first free playback, both open") << QList<int> {5, 6} << 4 << noPlayback << built;
    QTest::newRow("specific playback") << QList<int>() << 6 << "Playback2 (6)" << built;
    QTest::newRow("first free map") << QList<int>() << 9 << "Map1 (10)" << built;
    QTest::newRow("first free map, all open") << QList<int> {10, 11, 12, 13, 14} << 9 << noMap << built;
    QTest::newRow("specific map") << QList<int>() << 14 << "Map5 (14)" << built;
    // The kinds of one panel each.
    const struct
    {
        int kind;
        const char *title;
        const char *panel;
    } singles[] = {{7, "Status", ""}, {8, "Log", ""}, {15, "Event", ""}, {18, "LPR", ""}};
    for (const auto &single : singles) {
        const QString name = QString::fromLatin1(single.title);
        QTest::newRow(qPrintable(name)) << QList<int>() << single.kind
                                        << QStringLiteral("%1 (%2)").arg(name).arg(single.kind)
                                        << QString::fromLatin1(single.panel);
        QTest::newRow(qPrintable(name + QStringLiteral(", one open")))
            << QList<int> {single.kind} << single.kind << QStringLiteral("No More %1 Display can be added").arg(name)
            << QString::fromLatin1(single.panel);
    }
}

void tst_TabWidget::factoryKindsAndLimits()
{
    QFETCH(QList<int>, open);
    QFETCH(int, request);
    QFETCH(QString, outcome);
    QFETCH(QString, waitsFor);

    TabWidget *other = makeTabs(false);
    for (int value : open)
        other->AttachDisplay(standIn(value, QStringLiteral("open")));
    TabWidget *tabs = makeTabs(true);

    RefusalCatcher catcher;
    std::unique_ptr<DispPanel> panel(tabs->CreatePanel(EPrimaryClassification(request)));
    QCOMPARE(tabs->count(), 0); // made, not yet added
    const QString made = outcomeOf(catcher.texts, panel.get());
    if (!waitsFor.isEmpty()) {
        // A kind whose panel is not built is neither made nor refused.
        QCOMPARE(made, QStringLiteral("nothing"));
        const QByteArray why = "waits for " + waitsFor.toUtf8();
        QEXPECT_FAIL("", why.constData(), Abort);
    }
    QCOMPARE(made, outcome);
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
    auto addLive = [this, tabs] {
        QAction *add = menuEntry(tabs, QStringLiteral("Add Live"));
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

// "Add DEC" from the menu gives the decoder panel as the new current tab, wired to its window;
// one decoder panel in the whole program, so a second is refused wherever it is asked for.
void tst_TabWidget::addDecoderFromTheMenu()
{
    MainPanel *window = makeWindow(1);
    QVERIFY(window);
    TabWidget *tabs = window->GetTabWidget();
    QVERIFY(tabs->addDisplay(ePrimaryFirstFreeLive));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QAction *add = menuEntry(tabs, QStringLiteral("Add DEC"));
    QVERIFY(add);
    RefusalCatcher catcher;
    add->trigger();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->tabText(1), QStringLiteral("DEC"));
    auto *decoder = qobject_cast<DecoderPanel *>(tabs->currentDisplay());
    QVERIFY(decoder);
    QCOMPARE(decoder->GetPrimaryClassification(), int(ePrimaryDecoder));
    QCOMPARE(decoder->GetMainPanel(), window);
    QCOMPARE(decoder->GetTabIndex(), 1);
    QVERIFY(tabs->tabBar()->tabButton(1, QTabBar::RightSide));
    QVERIFY(catcher.texts.isEmpty());

    TabWidget *other = makeWindow(2)->GetTabWidget();
    for (TabWidget *asked : {tabs, other}) {
        QAction *again = menuEntry(asked, QStringLiteral("Add DEC"));
        QVERIFY(again);
        const int before = asked->count();
        again->trigger();
        QCOMPARE(asked->count(), before);
    }
    QCOMPARE(catcher.texts,
             (QStringList {QStringLiteral("No More Decoder Display can be added"),
                           QStringLiteral("No More Decoder Display can be added")}));
}

// The decoder panel forwards its window's decoder tree, and no other tree. A tab moved to
// another window, or within its bar, is first unwired from the tree it was wired to: the tab
// widget gives the panel the new window's callback before it changes the panel's main panel.
void tst_TabWidget::movedDecoderTabAnswersItsNewWindowsDecoderTree()
{
    MainPanel *first = makeWindow(1);
    MainPanel *second = makeWindow(2);
    QVERIFY(first && second);
    QVERIFY(second->GetTabWidget()->addDisplay(ePrimaryFirstFreeLive));
    auto *decoder = qobject_cast<DecoderPanel *>(first->GetTabWidget()->addDisplay(ePrimaryDecoderRequest));
    QVERIFY(decoder);
    QSignalSpy connects(decoder, &DecoderPanel::signalNeedConnectDevices);
    QSignalSpy disconnects(decoder, &DecoderPanel::signalNeedDisconnectDevices);
    // The requests one emission of each of a window's trees brings to the panel, as
    // "connects/disconnects".
    auto reached = [&](MainPanel *window, bool decoderTree) {
        UI::QPxSidePanel *side = window->GetSidePanel();
        UI::PxConnectableTreeView *tree
            = decoderTree ? static_cast<UI::PxConnectableTreeView *>(side->getDECTreePtr()) : side->getDeviceTreePtr();
        connects.clear();
        disconnects.clear();
        emit tree->signalDeviceItemConnect({}, {}, -1);
        emit tree->signalDeviceItemDisconnect({}, {}, -1);
        return QStringLiteral("%1/%2").arg(connects.count()).arg(disconnects.count());
    };
    const QString once = QStringLiteral("1/1");
    const QString never = QStringLiteral("0/0");
    QCOMPARE(reached(first, true), once);
    QCOMPARE(reached(first, false), never); // the device tree speaks to the live panels

    // Dragged out of its bar and docked on the other window's tabs, the way the main window
    // hands it over.
    first->GetTabWidget()->slotTabDetachRequested(0);
    QVERIFY(second->GetTabWidget()->AttachDisplay(decoder));
    QCOMPARE(decoder->GetMainPanel(), second);
    QCOMPARE(reached(first, true), never);
    QCOMPARE(reached(second, true), once);
    QCOMPARE(reached(second, false), never);

    // Moved within its bar again and again: still one request each.
    const int index = second->GetTabWidget()->indexOf(decoder);
    second->GetTabWidget()->slotMoveTabPanel(index);
    second->GetTabWidget()->slotMoveTabPanel(second->GetTabWidget()->indexOf(decoder));
    QCOMPARE(reached(second, true), once);
}

void tst_TabWidget::menuEntriesByRight_data()
{
    QTest::addColumn<qint64>("authority"); // -1: logged in without a record
    QTest::addColumn<bool>("overTab");
    QTest::addColumn<QStringList>("entries"); // by the rule
    QTest::addColumn<QStringList>("waiting"); // entries whose panels are not built yet

    // Looking a user up grants map, event and decoder (0x400, 0x800, 0x1000) to everyone.
    const QStringList waitingAll {};
    const QStringList every {"Add Live", "Add Playback", "Add Status", "Add Log", "Add Map", "Add Event", "Add DEC"};
    QTest::newRow("every right, over a tab")
        << qint64(8191) << true << (QStringList {"Close Display"} + every) << waitingAll;
    QTest::newRow("every right, beside the tabs") << qint64(8191) << false << every << waitingAll;
    QTest::newRow("live only") << qint64(1) << true
                               << QStringList {"Close Display", "Add Live", "Add Map", "Add Event", "Add DEC"}
                               << QStringList();
    QTest::newRow("playback only") << qint64(0x20) << true
                                   << QStringList {"Close Display", "Add Playback", "Add Map", "Add Event", "Add DEC"}
                                   << QStringList();
    QTest::newRow("no record") << qint64(-1) << true << QStringList {"Close Display"} << QStringList();
}

void tst_TabWidget::menuEntriesByRight()
{
    QFETCH(qint64, authority);
    QFETCH(bool, overTab);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, waiting);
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
    const QStringList shown = actionTexts(tabs->contextMenu());
    QVERIFY(tabs->contextMenu()->isVisible());
    QCOMPARE(tabs->contextMenu()->property("mouseRightClickPos").toPoint(), at);
    tabs->contextMenu()->hide();

    // Below the bar, with tabs, there is no menu at all.
    const QPoint below(20, bar->geometry().bottom() + 40);
    QContextMenuEvent outside(QContextMenuEvent::Mouse, below, tabs->mapToGlobal(below));
    QApplication::sendEvent(tabs, &outside);
    QVERIFY(!tabs->contextMenu()->isVisible());

    // An entry whose panel could not be made is not offered.
    QStringList offered = entries;
    for (const QString &entry : waiting)
        offered.removeAll(entry);
    QCOMPARE(shown, offered);
    if (!waiting.isEmpty()) {
        const QByteArray why = "waits for the panels of " + waiting.join(QStringLiteral(", ")).toUtf8();
        QEXPECT_FAIL("", why.constData(), Abort);
    }
    QCOMPARE(shown, entries);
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
    // A tab made current without a click (as a favourite's restore does) takes the cross along.
    tabs->setCurrentIndex(0);
    QVERIFY(bar->tabButton(0, QTabBar::RightSide)->isVisible());
    QVERIFY(!bar->tabButton(1, QTabBar::RightSide)->isVisible());
    tabs->setCurrentIndex(1);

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
    QTest::addColumn<QString>("added"); // by the rule
    QTest::addColumn<QString>("waitsFor"); // the panel class not built yet; empty when built
    QTest::newRow("every right") << quint64(8191) << "Live 1" << QString();
    QTest::newRow("live") << quint64(1) << "Live 1" << QString();
    QTest::newRow("playback") << quint64(0x20) << "Playback1" << QString();
    QTest::newRow("status") << quint64(0x80) << "Status" << QString();
    QTest::newRow("log") << quint64(0x100) << "Log" << QString();
    // Map comes with every user record looked up.
    QTest::newRow("no right of its own") << quint64(0) << "Map1" << QString();
}

void tst_TabWidget::closedPanelIsReplacedByRight()
{
    QFETCH(quint64, authority);
    QFETCH(QString, added);
    QFETCH(QString, waitsFor);
    logIn(authority);
    TabWidget *tabs = makeTabs(true);
    // The only tab closes itself for lack of rights. It stands in with a kind no row adds, so that
    // the replacement is not refused as a second tab of its kind.
    tabs->AttachDisplay(standIn(15, QStringLiteral("Event")));
    RefusalCatcher catcher;
    tabs->slotClosedDisplay();
    QVERIFY(catcher.texts.isEmpty());
    // With two tabs or more the other tabs stay and nothing is added.
    tabs->AttachDisplay(standIn(8, QStringLiteral("Log")));
    const int before = tabs->count();
    tabs->slotClosedDisplay();
    QCOMPARE(tabs->count(), before);

    const QString replacement = before == 3 ? tabs->tabText(1) : QStringLiteral("nothing");
    if (!waitsFor.isEmpty()) {
        QCOMPARE(replacement, QStringLiteral("nothing"));
        const QByteArray why = "waits for " + waitsFor.toUtf8();
        QEXPECT_FAIL("", why.constData(), Abort);
    }
    QCOMPARE(replacement, added);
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
