// A map tab offscreen over the process's hub: its 64 map windows, the pages of a layout, the
// single-cell toggle of a double click, "Close All", the snapshot (proposed name, formats, the
// snapshot right, an unwritable folder), full screen and Escape, and a favourite that keeps the
// tab and brings it back.
#include "../emap/MapTestHub.h"
#include "MessageAnswer.h"
#include "TestUsers.h"

#include "Device/CustomLayout.h"
#include "Favorites/FavoriteScreen.h"
#include "ListPanels/MapPanel.h"
#include "ListPanels/MapPanelBottom.h"
#include "LiveSnapshot.h"
#include "MainFrame/MainFrameCallback.h"
#include "MapView/MapWidget.h"
#include "Widgets/LayoutWidget.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

using REZEZIVED2::MapPanel;
using REZEZIVED2::MapPanelBottom;

namespace {

// Stands in for the main frame and only records full screen requests, oldest first. Nothing is
// switched here, so a test that wants the panel to follow a request has to call setFullScreen
// itself.
class CallbackProbe : public MainFrame_callback
{
public:
    void callFullScreen(bool on) override { requests.append(on); }
    QWidget *getSidePanelWidget() override { return nullptr; }
    QList<bool> requests;
};

// Gives a copy that outlives the local layout table; callers pass its address to slotChangeLayout.
// The tests use 10001 for four cells a page, 10002 for nine and 10003 for sixteen.
CLayoutItem builtInLayout(int id)
{
    CCustomLayout layouts;
    layouts.Initialize();
    CLayoutItem item;
    layouts.GetLayout(id, item);
    return item;
}

// The cells the grid shows, by index.
QList<int> shownCells(MapPanel &panel)
{
    QList<int> shown;
    const QMap<int, MapWidget *> cells = panel.GetMapWidgets();
    // QMap walks its keys in ascending order, so the result compares directly with range().
    // Visibility is asked relative to the grid because most tests never show the panel, and plain
    // isVisible() would then be false for every cell.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (it.value()->isVisibleTo(panel.layoutGrid()))
            shown << it.key();
    return shown;
}

// Both ends are included: range(16, 31) gives sixteen cells. With `to` below `from` the list is
// empty.
QList<int> range(int from, int to)
{
    QList<int> cells;
    for (int i = from; i <= to; ++i)
        cells << i;
    return cells;
}

// The distinct view modes of the 64 cells.
QSet<int> viewModes(MapPanel &panel)
{
    // Equal modes collapse in the set, so a comparison with a one-element set proves that all the
    // cells agree.
    QSet<int> modes;
    for (MapWidget *cell : panel.GetMapWidgets())
        modes << cell->getCommander()->viewMode();
    return modes;
}

} // namespace

// The hub, its users and the two maps are set up once and shared by the tests, while each test
// builds its own panel. What a test leaves in the login, the callback record and the snapshot
// answer is reset by init().
class tst_MapPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void sixtyFourCellsPageThroughALayout();
    void doubleClickShowsOneCellAndBack();
    void closeAllEmptiesEveryCell();
    void snapshotProposesTheSecondAndWritesTheChosenFormat_data();
    void snapshotProposesTheSecondAndWritesTheChosenFormat();
    void snapshotToAFolderThatCannotBeWrittenTellsAndLeavesNoFile();
    void snapshotNeedsTheSnapshotRight();
    void fullScreenHidesTheBarAndEscapeLeavesIt();
    void favouriteKeepsTheMapTabAndBringsItBack();

private:
    std::unique_ptr<MapPanel> newPanel();

    QTemporaryDir m_dir;
    TestContainer m_container;
    CallbackProbe m_callback;
    tySpMap m_plant, m_yard;
    QStringList m_proposed;
    // The file name the replaced save dialog returns. It is read at the moment of the snapshot, so
    // a test sets it before the click or signal.
    QString m_answer;
};

void tst_MapPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString failure;
    QVERIFY2(MapTest::setUpHub(m_container, &failure), qPrintable(failure));
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // The two users differ, apart from the name, only in the 15 given to the second. That one is
    // refused snapshots in snapshotNeedsTheSnapshotRight.
    for (auto user : {NewTestUser(QStringLiteral("all"), QStringLiteral("pw")),
                      NewTestUser(QStringLiteral("fifteen"), QStringLiteral("pw"), 15)})
        QVERIFY(hub->CreateUser(user, false));
    m_plant = MapTest::storeMap(QStringLiteral("Plant"), MapTest::twoHalves(64, 48));
    m_yard = MapTest::storeMap(QStringLiteral("Yard"), MapTest::twoHalves(32, 32));
    QVERIFY(m_plant && m_yard);
    // Replaces the question for a file name, so a snapshot runs through within the click instead
    // of waiting for a person. The lambda notes each proposal, and the size of m_proposed
    // therefore tells how often a snapshot got as far as asking.
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker(
        [this](QWidget *, const QString &, const QString &proposed, const QString &) {
            m_proposed << proposed;
            return m_answer;
        });
}

void tst_MapPanel::init()
{
    // Logs the full user in again before each test: a check failing in
    // snapshotNeedsTheSnapshotRight would otherwise leave "fifteen" logged in for the tests after
    // it.
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("all"), false);
    m_callback.requests.clear();
    m_proposed.clear();
    m_answer.clear();
}

std::unique_ptr<MapPanel> tst_MapPanel::newPanel()
{
    auto panel = std::make_unique<MapPanel>(QGlobalConfig::GetInstance(), nullptr, &m_container, &m_callback, 0);
    panel->SetPrimaryClassification(10);
    panel->resize(800, 600);
    return panel;
}

void tst_MapPanel::sixtyFourCellsPageThroughALayout()
{
    auto panel = newPanel();
    const QMap<int, MapWidget *> cells = panel->GetMapWidgets();
    QCOMPARE(cells.keys(), range(0, 63));
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        QCOMPARE(it.value()->getIndex(), it.key());

    CLayoutItem sixteen = builtInLayout(10003);
    panel->slotChangeLayout(&sixteen);
    QOrviaPageNavi *navigator = panel->bottomBar()->pageNavigator();
    // 64 cells at sixteen a page make four pages. Pages count from 0, so page 1 starts at cell 16
    // and the Next click leads to page 2, cells 32 to 47.
    QCOMPARE(navigator->MaxPage(), 4);
    QCOMPARE(panel->GetViewLayout(), 10003);
    panel->currentPage(1);
    QCOMPARE(shownCells(*panel), range(16, 31));
    QTest::mouseClick(navigator->GetNextButton(), Qt::LeftButton);
    QCOMPARE(panel->currentPage(), 2);
    QCOMPARE(shownCells(*panel), range(32, 47));
    // The layout is no view-mode change: the cells stay in the several-cells mode.
    QCOMPARE(viewModes(*panel), QSet<int> {MAP_VIEW_MULTI});
}

void tst_MapPanel::doubleClickShowsOneCellAndBack()
{
    auto panel = newPanel();
    CLayoutItem four = builtInLayout(10001);
    panel->slotChangeLayout(&four);
    panel->SelectChannel(6);
    panel->currentPage(1);
    // Selected again because turning the page moves the selection to that page's first cell, here
    // 4. The favourite test shows the same: page 1 of nine cells leaves channel 9 selected.
    panel->SelectChannel(6);
    QSignalSpy modes(panel.get(), &MapPanel::sigMapViewModeChange);
    QOrviaPageNavi *navigator = panel->bottomBar()->pageNavigator();

    // The double click goes to the grid's top left corner, yet the cell expected alone is the
    // selected 6, not 4, the first of the page.
    QTest::mouseDClick(panel->layoutGrid(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(viewModes(*panel), QSet<int> {MAP_VIEW_SINGLE});
    QCOMPARE(modes.last().at(1).toInt(), int(MAP_VIEW_SINGLE));
    // With one cell a page there are 64 pages, and the page number equals the cell index, so cell
    // 6 is page 6.
    QCOMPARE(navigator->MaxPage(), 64);
    QCOMPARE(navigator->CurrentPage(), 6);
    QCOMPARE(shownCells(*panel), QList<int> {6});
    QVERIFY(panel->isDblClicked());

    QTest::mouseDClick(panel->layoutGrid(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(viewModes(*panel), QSet<int> {MAP_VIEW_MULTI});
    QCOMPARE(panel->GetViewLayout(), 10001);
    // Back at four cells a page there are 16 pages, and cell 6 lies on page 6 / 4 = 1, which holds
    // cells 4 to 7.
    QCOMPARE(navigator->MaxPage(), 16);
    QCOMPARE(navigator->CurrentPage(), 1);
    QCOMPARE(shownCells(*panel), range(4, 7));
}

void tst_MapPanel::closeAllEmptiesEveryCell()
{
    auto panel = newPanel();
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    const QMap<int, MapWidget *> cells = panel->GetMapWidgets();
    cells.value(0)->getCommander()->assigned({m_plant});
    // On another page of the shown layout.
    cells.value(63)->getCommander()->assigned({m_yard});
    // Makes sure the map really arrived in the hidden cell; otherwise its empty key after "Close
    // All" would prove nothing.
    QCOMPARE(cells.value(63)->getMapKey(), m_yard->_key);
    QTest::mouseClick(panel->bottomBar()->closeAllButton(), Qt::LeftButton);
    for (MapWidget *cell : cells)
        QVERIFY2(cell->getMapKey().isEmpty(), qPrintable(QString::number(cell->getIndex())));
}

void tst_MapPanel::snapshotProposesTheSecondAndWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("jpg") << QStringLiteral("m.jpg") << QByteArray("jpeg");
    QTest::newRow("bmp") << QStringLiteral("m.bmp") << QByteArray("bmp");
}

void tst_MapPanel::snapshotProposesTheSecondAndWritesTheChosenFormat()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    hub->m_PreferenceData.snapshot_path = m_dir.path();
    auto panel = newPanel();
    m_answer = m_dir.filePath(file);
    const QDateTime before = QDateTime::currentDateTime();
    QTest::mouseClick(panel->bottomBar()->snapshotButton(), Qt::LeftButton);
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(m_proposed.size(), 1);
    QStringList names;
    // Lists each second the click may have fallen in. The start is cut to the whole second: from
    // 01.900 to 02.100, uncut steps would try 01.900 and then 02.900, which is past the end, and
    // miss a name stamped 02. The proposal ends in .bmp in both rows, whatever format is chosen
    // afterwards.
    for (QDateTime at = before.addMSecs(-before.time().msec()); at <= after; at = at.addSecs(1))
        names << m_dir.path() + at.toString(QStringLiteral("/yyyyMMdd_HHmmss")) + QStringLiteral(".bmp");
    QVERIFY2(names.contains(m_proposed.first()), qPrintable(m_proposed.first() + QLatin1Char(' ') + names.join(' ')));

    QImageReader reader(m_answer);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), panel->size());

    // Without a snapshot folder the pictures folder, not the current one.
    hub->m_PreferenceData.snapshot_path.clear();
    m_answer.clear();
    QTest::mouseClick(panel->bottomBar()->snapshotButton(), Qt::LeftButton);
    QCOMPARE(m_proposed.size(), 2);
    // absolutePath() drops the last part of a path, so "/x" is added to compare the folder itself
    // and not its parent.
    QCOMPARE(QFileInfo(m_proposed.last()).absolutePath(),
             QFileInfo(REZEZIVED2::LiveSnapshot::SnapshotFolder(QString()) + QStringLiteral("/x")).absolutePath());
    QVERIFY(QFileInfo(m_proposed.last()).absolutePath() != QDir::currentPath());
}

void tst_MapPanel::snapshotToAFolderThatCannotBeWrittenTellsAndLeavesNoFile()
{
    const QString locked = m_dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QFile plain(m_dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Root writes into a read-only folder: a plain file in the path fails for it alike.
    m_answer = (::geteuid() == 0 ? plain.fileName() : locked) + QStringLiteral("/m.bmp");
    auto panel = newPanel();
    QString told;
    // Set up before the click, since the message comes up during it and `told` is read right
    // after.
    AnswerNextMessage(&told);
    QTest::mouseClick(panel->bottomBar()->snapshotButton(), Qt::LeftButton);
    // Made writable again before the checks, because a failing check returns at once and would
    // leave the folder locked when m_dir is cleaned up.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(told.contains(QDir::toNativeSeparators(m_answer)), qPrintable(told));
    QVERIFY(!QFile::exists(m_answer));
    // Hidden entries count too, so a leftover temporary file with a leading dot would also be
    // found.
    QVERIFY(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
}

void tst_MapPanel::snapshotNeedsTheSnapshotRight()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    auto panel = newPanel();
    QOrviaButton *button = panel->bottomBar()->snapshotButton();
    QVERIFY(button->isVisibleTo(panel.get()));
    m_answer = m_dir.filePath(QStringLiteral("refused.bmp"));

    hub->Set_LoginUser(QStringLiteral("fifteen"), false);
    // The user is changed in the hub first and the panel told afterwards; the button is expected
    // to follow on this call.
    panel->slotChangeLoginStatus(true);
    QVERIFY(!button->isVisibleTo(panel.get()));
    // A cell can ask for a snapshot by its own signal, past the hidden button, so the right has to
    // hold on this way as well.
    emit panel->GetMapWidgets().value(0)->sigSnapShot(0);
    QVERIFY(m_proposed.isEmpty());
    QVERIFY(!QFile::exists(m_answer));
    // A panel made for such a user hides it from the start.
    {
        auto other = newPanel();
        QVERIFY(!other->bottomBar()->snapshotButton()->isVisibleTo(other.get()));
    }

    hub->Set_LoginUser(QStringLiteral("all"), false);
    panel->slotChangeLoginStatus(true);
    QVERIFY(button->isVisibleTo(panel.get()));
    // The same signal now asks once and writes the file, which shows that the silence before came
    // from the missing right and not from an unconnected signal.
    emit panel->GetMapWidgets().value(0)->sigSnapShot(0);
    QCOMPARE(m_proposed.size(), 1);
    QVERIFY(QFile::exists(m_answer));
}

void tst_MapPanel::fullScreenHidesTheBarAndEscapeLeavesIt()
{
    auto panel = newPanel();
    QSignalSpy full(panel.get(), &MapPanel::sigFullModeChange);
    QTest::mouseClick(panel->bottomBar()->fullScreenButton(), Qt::LeftButton);
    // The button only asks the main frame. The bar hides and sigFullModeChange comes with
    // setFullScreen, which the test calls in the frame's place, here and after Escape.
    QCOMPARE(m_callback.requests, QList<bool> {true});
    panel->setFullScreen(true);
    QVERIFY(!panel->bottomBar()->isVisibleTo(panel.get()));
    QCOMPARE(full.last().at(0).toBool(), true);
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    QCOMPARE(m_callback.requests, (QList<bool> {true, false}));
    panel->setFullScreen(false);
    QVERIFY(panel->bottomBar()->isVisibleTo(panel.get()));
    QCOMPARE(full.last().at(0).toBool(), false);
}

void tst_MapPanel::favouriteKeepsTheMapTabAndBringsItBack()
{
    CFavoriteScreen screen;
    tagFavoriteTab tab;
    {
        // The panel lives only in this block, so the restored one can draw on nothing but the
        // saved tab. Cells 10 and 11 lie on the current page, 9 to 17.
        auto panel = newPanel();
        CLayoutItem nine = builtInLayout(10002);
        panel->slotChangeLayout(&nine);
        panel->currentPage(1);
        panel->GetMapWidgets().value(10)->getCommander()->assigned({m_plant});
        panel->GetMapWidgets().value(11)->getCommander()->assigned({m_yard});
        panel->GetMapWidgets().value(11)->getCommander()->setAccessMode(MAP_ACCESS_EDIT);
        QVERIFY(screen.MakeTabInfo(panel.get(), tab));
    }
    QCOMPARE(tab.id, int(TAB_MAP1));
    QCOMPARE(tab.view_layout, 10002);
    QCOMPARE(tab.page, 1);
    QCOMPARE(tab.select_channel, qint64(9));
    // Every cell has an entry at its own index, empty ones included, so positions survive without
    // a separate cell number.
    QCOMPARE(tab.maps.size(), 64);
    QCOMPARE(tab.maps.at(10).key, m_plant->_key);
    QCOMPARE(tab.maps.at(11).access_mode, qint64(MAP_ACCESS_EDIT));
    QVERIFY(tab.maps.at(12).key.isEmpty());

    auto restored = newPanel();
    screen.AssignTabInfo(tab, restored.get());
    QCOMPARE(restored->GetViewLayout(), 10002);
    QCOMPARE(restored->currentPage(), 1);
    // 64 cells at nine a page fill seven pages and leave one cell over, hence eight.
    QCOMPARE(restored->bottomBar()->pageNavigator()->MaxPage(), 8);
    QCOMPARE(shownCells(*restored), range(9, 17));
    const QMap<int, MapWidget *> cells = restored->GetMapWidgets();
    QCOMPARE(cells.value(10)->getMapKey(), m_plant->_key);
    QCOMPARE(cells.value(11)->getMapKey(), m_yard->_key);
    QCOMPARE(cells.value(11)->getCommander()->accessMode(), MAP_ACCESS_EDIT);
    QVERIFY(cells.value(12)->getMapKey().isEmpty());
    QCOMPARE(viewModes(*restored), QSet<int> {MAP_VIEW_MULTI});
}

int main(int argc, char *argv[])
{
    return MapTest::run<tst_MapPanel>(argc, argv, "tst_mappanel");
}
#include "tst_mappanel.moc"
