/*
 * Drives live panels through picking, paging, editing, saving and deleting layouts, and compares
 * what the panels and their displays show with the hub's layout list and the rows of a real SQLite
 * database. The tests share one hub, one database in a temporary directory and one link probe that
 * plays the main windows; the hub is set up once, and around each test the operator is logged in,
 * then the stored layouts are removed. Calls that open a modal dialog block in it, so a timer
 * object made beforehand answers from within the dialog's own event loop. Refusals by the database
 * are produced with SQL triggers that abort the statement.
 */
#include "LivePanel.h"
#include "SaveLayoutDialog.h"
#include "SelectLayoutDialog.h"

#include "SkinLoader.h"
#include "Sqlite3Query.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "MainFrame/CustomLayoutLink.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/SidePanelViews.h"
#include "MainFrameProbe.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PxTableView.h"
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QRect>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Layouts of the live panels offscreen, over a real configuration database: the layout picker,
// pages, the save-layout dialog's name checks, and custom layout editing from "Add Layout" to a
// stored, spread and deleted layout, including what happens when the database refuses.

using REZEZIVED2::DispPanel;
using REZEZIVED2::LivePanel;

namespace {

// The main windows as the panels see them: one list of panels per window, and what the panels
// asked of the windows' tab bars and layout buttons.
class LinkProbe : public REZEZIVED2::ICustomLayoutLink
{
public:
    // Hands out what the test filled in by hand. A panel missing from `windows` does not exist for
    // the others, so a test that expects a layout to spread has to list its panels first.
    QList<QList<DispPanel *>> GetDisplaysByWindow() override { return windows; }
    void EnableCustomLayout(DispPanel *panel) override { bound.append(panel); }
    void ReleaseCustomLayout(DispPanel *panel) override { released.append(panel); }
    // Passes the state on to the panels of all listed windows, the caller's own included. That is
    // how editing in one window disables the layout button in another, which the tests read from
    // the other panel's button.
    void EnableLayoutBtn(bool enable) override
    {
        for (const QList<DispPanel *> &window : windows) {
            for (DispPanel *panel : window)
                panel->EnableLayoutBtn(enable);
        }
    }
    // Borrowed pointers: the tests own the panels as locals, which are gone when cleanup() empties
    // this list.
    QList<QList<DispPanel *>> windows;
    // Calls are recorded in the order they come and add up until init() puts a fresh probe in
    // place.
    QList<DispPanel *> bound;
    QList<DispPanel *> released;
};

// Answers the modal dialogs that open while a call runs, one answer each in order; each answer
// sees the dialog and reports it as handled.
class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget *)>;
    // The timer starts here, so the object has to be made before the call that opens the dialog;
    // that call does not return until the dialog closes. Destroying the object stops the timer,
    // which is why tests keep it in a small scope around the call.
    explicit ModalAnswers(QList<Answer> answers)
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A dialog that stays open after its answer is seen again 20 ms later; without the
            // comparison with the last one it would use up the answer meant for the next dialog.
            // Once the answers are used up, further dialogs are left alone.
            if (!modal || modal == m_last || m_answers.isEmpty())
                return;
            m_last = modal;
            // Counted before the answer runs, so a check that fails inside the answer still leaves
            // the dialog counted as handled.
            ++handled;
            m_answers.takeFirst()(modal);
        });
        // A modal dialog runs an event loop of its own, and the timer fires in it although the
        // test function is blocked.
        m_timer.start(20);
    }
    int handled = 0;

private:
    QList<Answer> m_answers;
    // A QPointer turns null when its dialog is destroyed, so a later dialog that happens to get
    // the same address still counts as a new one.
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// The text a message box of either kind shows.
QString messageOf(QWidget *modal)
{
    // The two kinds of box share no way to read their text, hence the two casts. Other dialogs,
    // and a colour box without a label, give an empty text.
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        return box->text();
    if (auto *box = qobject_cast<QColorMessageBox *>(modal))
        return box->messageLabel() ? box->messageLabel()->text() : QString();
    return QString();
}

// Types a name into the save dialog and presses "Save".
ModalAnswers::Answer saveAs(const QString &name)
{
    // The name is captured by value because the answer runs long after this function has returned.
    return [name](QWidget *modal) {
        auto *dialog = qobject_cast<UI::QSaveLayoutDialog *>(modal);
        // A failed check leaves only this lambda: the test is marked as failed, but the dialog
        // stays open.
        QVERIFY(dialog);
        dialog->nameEdit()->setText(name);
        // Emitting the signal runs the connected slots directly, without a mouse event and whether
        // or not the button is enabled.
        emit dialog->okButton()->clicked();
    };
}

// Closes a message box, remembering its text: with its first button (OK) when `ok`, else with
// its second (Cancel).
ModalAnswers::Answer acknowledge(QStringList *texts, bool ok = true)
{
    // The list is captured by pointer, so it has to outlive the answers. The text is read before
    // the box is closed.
    return [texts, ok](QWidget *modal) {
        texts->append(messageOf(modal));
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // A plain message box is accepted whatever `ok` says; the choice between two buttons
            // exists for the colour box alone.
            box->accept();
        } else if (auto *box = qobject_cast<QColorMessageBox *>(modal)) {
            // The condition reads as (ok or no second button): a box with a single button is
            // closed with that one even when Cancel was asked for.
            QOrviaButton *button = ok || !box->secondButton() ? box->firstButton() : box->secondButton();
            QVERIFY(button);
            button->click();
        } else {
            QFAIL("an unexpected dialog");
        }
    };
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for a data-driven one
// around each of its rows, so a row cannot count on what the row before it stored.
class tst_LiveLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pickerListsOnlyTheOperatorsLayouts();
    void pickerButtonsReportTheirLayout_data();
    void pickerButtonsReportTheirLayout();
    void pickerModifyAndDeleteWaitForARow();
    void threeByThreeShowsNineTilesAndItsPages();
    void pagingSendsThePageToTheDisplay();
    void escapeLeavesFullScreenOnly();
    void panelFollowsTheTreesOfItsMainPanel();
    void saveDialogChecksTheName_data();
    void saveDialogChecksTheName();
    void addedLayoutIsStoredAndSpread();
    void modifiedLayoutKeepsItsRow();
    void cancelledSaveKeepsEditing();
    void navigatorFollowsSavedAndChangedLayouts();
    void refusedStoreIsNeitherShownNorSpread_data();
    void refusedStoreIsNeitherShownNorSpread();
    void deleteAsksFirstAndPanelsFallBack();
    void refusedDeleteKeepsEverything();

private:
    void logIn();
    std::unique_ptr<LivePanel> makePanel();
    // Starts editing on `panel`, merges the top-left 2x2 cells and saves under `name`; the
    // extra answers handle the dialogs after the save dialog.
    void addLayout(LivePanel &panel, const QString &name, QList<ModalAnswers::Answer> after = {});
    // The file is read apart from the hub, so a check on it shows what was really stored and not
    // what the hub holds in memory.
    QString db() const { return m_hub->GetWorkDir() + QStringLiteral("/configDatabase.db3"); }
    // The stored layout of that name, null when there is none.
    QSharedPointer<tagLayoutStruct> stored(const QString &name);

    // XDG_DATA_HOME points here for the whole run. The directory and its contents are removed when
    // the test object is destroyed.
    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    // Installed by its address for the whole run; init() assigns a new value to it, which empties
    // the lists and keeps the address good.
    LinkProbe m_link;
};

void tst_LiveLayouts::initTestCase()
{
    // A failure in initTestCase() keeps the tests from running, so a missing tool shows up as one
    // clear message and not as a row of odd mismatches.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 command is not installed");
    QVERIFY(m_root.isValid());
    // Set before the hub is first asked for, so that paths looked up through the standard data
    // location lead into the temporary directory and not into the user's own data.
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    m_hub->SetSkinLibrary(m_skin);
    QVERIFY(m_hub->init());
    m_container.m_pSkinEntry = m_skin;
    GetXDIManager()->SetGlobalConfig(m_hub);
    // Registers the kind of pop-up the panels open; the tests cast what GetLayoutPicker() returns
    // to this dialog.
    UI::QSelecteLayoutDialog::InstallAsLayoutPicker(64);
    // The panels reach the probe through this global pointer; cleanupTestCase() takes it back
    // before the probe is destroyed.
    REZEZIVED2::SetCustomLayoutLink(&m_link);
}

void tst_LiveLayouts::init()
{
    logIn();
    m_link = LinkProbe();
}

void tst_LiveLayouts::cleanup()
{
    // Goes first: the test's panels are already destroyed, and nothing below may find their
    // pointers through the link.
    m_link.windows.clear();
    // Every stored layout of the operator goes, so that each test starts from the built-ins.
    for (const QSharedPointer<tagLayoutStruct> &layout : m_hub->GetAllLayout()) {
        // The hub's list is not limited to the operator's layouts: built-in ids start at 10001,
        // those of saved layouts lie below, and only the latter are removed.
        if (layout->view_layout < CLayoutItem::FirstBuiltInLayoutId)
            m_hub->DeleteLayout(layout->layout_key);
    }
    // Removes what the refused-store test leaves behind. Its triggers guard INSERT and UPDATE, so
    // they do not stop the deletions above; a trigger on DELETE would, which is why the
    // refused-delete test drops its own before it ends.
    Sqlite3Query(db(), QStringLiteral("DROP TRIGGER IF EXISTS refuse;"));
    m_hub->Set_LoginUser(QString(), false);
}

void tst_LiveLayouts::cleanupTestCase()
{
    REZEZIVED2::SetCustomLayoutLink(nullptr);
    // Gives pending log writes up to 5 s to finish while the temporary directory still exists.
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
}

void tst_LiveLayouts::logIn()
{
    m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    // Returns from this helper only, but the failure counts against init(), and Qt Test then does
    // not run the test function.
    QVERIFY(m_hub->IsLogined());
}

// The panel belongs to the caller and is not entered in the link's windows. It starts with the
// built-in 4 x 4 layout, id 10003, on which the view counts in the tests below rest.
std::unique_ptr<LivePanel> tst_LiveLayouts::makePanel()
{
    std::unique_ptr<LivePanel> panel(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
    panel->resize(800, 600);
    return panel;
}

// Asks the hub, not the database; tests that must know about the row itself query the database as
// well. Names are compared exactly, case included, and the first match is returned.
QSharedPointer<tagLayoutStruct> tst_LiveLayouts::stored(const QString &name)
{
    for (const QSharedPointer<tagLayoutStruct> &layout : m_hub->GetAllLayout()) {
        if (layout->layout_name == name)
            return layout;
    }
    return {};
}

// Starting from the 4 x 4 layout, the merge turns four cells into one view: 16 - 4 + 1 = 13 views.
// The checks in here return from the helper alone, so a caller goes on after a failure.
void tst_LiveLayouts::addLayout(LivePanel &panel, const QString &name, QList<ModalAnswers::Answer> after)
{
    panel.slotAddLayout();
    QVERIFY(panel.m_pDisplay->IsEnableCustomLayout());
    // The rectangle counts cells, not pixels: column 0, row 0, two wide and two high.
    panel.m_pDisplay->SetMergeSelection(QRect(0, 0, 2, 2));
    panel.slotActMerge();
    // The save dialog opens before the boxes the caller expects, so its answer has to lead the
    // list.
    after.prepend(saveAs(name));
    ModalAnswers answers(after);
    panel.slotActSaveLayout();
    // `after` now includes the save dialog: with one extra answer from the caller, two dialogs
    // must have been handled. A dialog that failed to appear shows up here.
    QCOMPARE(answers.handled, after.size());
}

void tst_LiveLayouts::pickerListsOnlyTheOperatorsLayouts()
{
    // Built-in ids never appear in the list, even with a name of their own; the operator's do,
    // in id order, found again by their stored key.
    CCustomLayout set;
    set.Initialize();
    CLayoutItem own;
    // A copy of the built-in 2 x 2 grid serves as the body of both layouts, which is where the
    // view count of 4 checked below comes from.
    set.GetLayout(10001, own);
    own.m_strName = QStringLiteral("yard");
    own.m_strLayoutKey = QStringLiteral("k-yard");
    // Id 7 goes in before id 2, so the order checked below cannot come from the order of
    // insertion.
    set.SetLayout(7, own);
    own.m_strName = QStringLiteral("gate");
    own.m_strLayoutKey = QStringLiteral("k-gate");
    set.SetLayout(2, own);
    UI::QSelecteLayoutDialog picker(true, nullptr);
    picker.SetCustomLayout(set, true);
    QStandardItemModel *model = picker.layoutModel();
    QCOMPARE(model->rowCount(), 2);
    // The row's text carries a leading blank, the tool tip does not.
    QCOMPARE(model->item(0)->text(), QStringLiteral(" gate"));
    QCOMPARE(model->item(0)->data(UI::QSelecteLayoutDialog::NameRole).toString(), QStringLiteral("k-gate"));
    QCOMPARE(model->item(1)->toolTip(), QStringLiteral("yard"));
    QCOMPARE(model->item(1)->data(UI::QSelecteLayoutDialog::ViewCountRole).toULongLong(), quint64(4));

    // With false the dialog offers the ready-made grids alone: no list of the operator's layouts
    // and no button to add one.
    UI::QSelecteLayoutDialog gridOnly(false, nullptr);
    QVERIFY(!gridOnly.layoutList());
    QVERIFY(!gridOnly.addButton());
    for (int rows = 2; rows <= 8; ++rows)
        QVERIFY(gridOnly.gridButton(rows));
}

// The ids follow from the buttons: a grid of n rows has id 9999 + n, so 2 gives 10001 and 8 gives
// 10007; irregular layout k has 10007 + k, so 1 gives 10008 and 9 gives 10016.
void tst_LiveLayouts::pickerButtonsReportTheirLayout_data()
{
    QTest::addColumn<int>("grid"); // rows of a grid button, 0 for an irregular one
    QTest::addColumn<int>("irregular");
    QTest::addColumn<int>("id");
    QTest::newRow("2x2") << 2 << 0 << 10001;
    QTest::newRow("3x3") << 3 << 0 << 10002;
    QTest::newRow("8x8") << 8 << 0 << 10007;
    QTest::newRow("irregular 1") << 0 << 1 << 10008;
    QTest::newRow("irregular 9") << 0 << 9 << 10016;
}

void tst_LiveLayouts::pickerButtonsReportTheirLayout()
{
    QFETCH(int, grid);
    QFETCH(int, irregular);
    QFETCH(int, id);
    CCustomLayout set;
    set.Initialize();
    UI::QSelecteLayoutDialog picker(true, nullptr);
    picker.SetCustomLayout(set, true);
    QOrviaButton *button = grid ? picker.gridButton(grid) : picker.irregularButton(irregular);
    QVERIFY(button);
    int reported = 0;
    // Connected within one thread, so the lambda runs inside click() and the id can be compared
    // right after it.
    connect(&picker, &UI::QSelecteLayoutDialog::signalChangeLayout, this,
            [&reported](CLayoutItem *item) { reported = item->m_nViewLayout; });
    picker.show();
    button->click();
    QCOMPARE(reported, id);
    QVERIFY(!picker.isVisible());

    // A layout missing from the panel's set hides the pop-up without a word.
    set.DeleteLayout(id);
    picker.SetCustomLayout(set, true);
    // Reset, or the id reported by the first click would still be there and hide that the second
    // one reports nothing.
    reported = 0;
    picker.show();
    button->click();
    QCOMPARE(reported, 0);
    QVERIFY(!picker.isVisible());
}

void tst_LiveLayouts::pickerModifyAndDeleteWaitForARow()
{
    CCustomLayout set;
    set.Initialize();
    CLayoutItem own;
    set.GetLayout(10002, own);
    own.m_strName = QStringLiteral("yard");
    own.m_strLayoutKey = QStringLiteral("k-yard");
    // The copy still carries the grid's id 10002. The signals below report the item's own id, so
    // it has to match the 3 it is stored under.
    own.m_nViewLayout = 3;
    set.SetLayout(3, own);
    UI::QSelecteLayoutDialog picker(true, nullptr);
    picker.SetCustomLayout(set, true);
    CLayoutItem builtIn;
    set.GetLayout(10003, builtIn);
    picker.SetCurLayoutItem(builtIn);
    // A built-in layout has no row in the list, so making it the current one selects nothing and
    // both buttons stay disabled.
    QVERIFY(!picker.modifyButton()->isEnabled());
    QVERIFY(!picker.deleteButton()->isEnabled());

    // The current layout found in the list selects its row and enables both.
    picker.SetCurLayoutItem(own);
    QVERIFY(picker.modifyButton()->isEnabled());
    QVERIFY(picker.deleteButton()->isEnabled());

    // The ids are collected in lists, not in single values, so a signal sent twice for one click
    // would fail the comparison.
    QList<int> deleted, modified;
    connect(&picker, &UI::QSelecteLayoutDialog::signalDeleteLayout, this,
            [&deleted](CLayoutItem *item) { deleted << item->m_nViewLayout; });
    connect(&picker, &UI::QSelecteLayoutDialog::signalModifyLayout, this,
            [&modified](CLayoutItem *item) { modified << item->m_nViewLayout; });
    picker.show();
    picker.deleteButton()->click();
    QCOMPARE(deleted, QList<int> {3});
    QVERIFY(picker.isVisible()); // delete asks the panel; the pop-up stays
    picker.modifyButton()->click();
    QCOMPARE(modified, QList<int> {3});
    QVERIFY(!picker.isVisible());
}

void tst_LiveLayouts::threeByThreeShowsNineTilesAndItsPages()
{
    std::unique_ptr<LivePanel> panel = makePanel();
    // Larger than makePanel() leaves it, so that the pop-up has room to lie wholly inside the
    // panel, as checked below.
    panel->resize(1200, 800);
    panel->show();
    QVERIFY(panel->CreateSelectChView(0));
    // The cast gives null both when no picker is open and when it is of another kind, so the check
    // that follows covers both.
    auto *picker = dynamic_cast<UI::QSelecteLayoutDialog *>(panel->GetLayoutPicker());
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    // It opens inside the panel, at its bottom-right corner, at the size its contents take.
    const QRect panelOnScreen(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    QVERIFY2(panelOnScreen.contains(picker->geometry()),
             qPrintable(QStringLiteral("picker at %1,%2 %3x%4")
                            .arg(picker->x())
                            .arg(picker->y())
                            .arg(picker->width())
                            .arg(picker->height())));
    picker->gridButton(3)->click();
    QCOMPARE(panel->GetViewLayout(), 10002);
    QCOMPARE(panel->m_pDisplay->GetViewLayout(), 10002);
    QCOMPARE(panel->m_pDisplay->GetViewCount(10002), 9);
    // 64 tiles in pages of nine.
    QCOMPARE(panel->GetPageNavi()->MaxPage(), 8);
    // Choosing a ready layout must not start editing, and the panel gives up its place as the
    // edited one through the link.
    QVERIFY(!panel->m_pDisplay->IsEnableCustomLayout());
    QVERIFY(m_link.released.contains(panel.get()));

    // The layout button closes its own pop-up.
    QVERIFY(panel->CreateSelectChView(0));
    QVERIFY(panel->GetLayoutPicker()->widget()->isVisible());
    QVERIFY(panel->CreateSelectChView(0));
    // The second call closed the pop-up, and the panel no longer hands one out.
    QVERIFY(!panel->GetLayoutPicker());
}

void tst_LiveLayouts::pagingSendsThePageToTheDisplay()
{
    std::unique_ptr<LivePanel> panel = makePanel();
    panel->ChangeLayout(10002);
    QOrviaPageNavi *navigator = panel->GetPageNavi();
    navigator->SetCurrentPage(3);
    panel->slotUpdateCurrentPage();
    // The navigator counts pages from 0, the display from 1: index 3 is page 4. With nine tiles to
    // a page it starts at tile 3 x 9 = 27, while tile 26 is the last of page 3.
    QCOMPARE(panel->m_pDisplay->GetCurPage(), 4);
    QVERIFY(panel->m_pDisplay->IsShowChannel(27));
    QVERIFY(!panel->m_pDisplay->IsShowChannel(26));
    navigator->SetCurrentPage(1);
    // The slot sends the page the navigator already stands on and does not advance it: index 1
    // becomes page 2, not 3.
    panel->slotClickedNextBtn();
    QCOMPARE(panel->m_pDisplay->GetCurPage(), 2);
}

void tst_LiveLayouts::escapeLeavesFullScreenOnly()
{
    std::unique_ptr<LivePanel> panel = makePanel();
    // The callback probe is shared by all tests and init() does not reset it, so older requests
    // have to go first.
    m_callback.requests.clear();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    panel->slotKeyPress(&escape);
    QVERIFY(m_callback.requests.isEmpty());
    panel->setFullScreen(true);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    panel->slotKeyPress(&other);
    QVERIFY(m_callback.requests.isEmpty());
    panel->slotKeyPress(&escape);
    // Exactly one request, to leave full screen: neither Escape outside full screen nor another
    // key within it added one.
    QCOMPARE(m_callback.requests, QList<bool> {false});
    panel->setFullScreen(false);
}

void tst_LiveLayouts::panelFollowsTheTreesOfItsMainPanel()
{
    // A panel moved to another window reacts to that window's trees only.
    REZEZIVED2::MainPanel first(1, nullptr, &m_container, true);
    REZEZIVED2::MainPanel second(2, nullptr, &m_container, true);
    QVERIFY(first.Initialize(nullptr));
    QVERIFY(second.Initialize(nullptr));
    // Made after both main panels and therefore destroyed before them, so the trees it listens to
    // outlive it.
    std::unique_ptr<LivePanel> panel = makePanel();
    QSignalSpy connects(panel.get(), &LivePanel::signalNeedConnectDevices);
    QSignalSpy disconnects(panel.get(), &LivePanel::signalNeedDisconnectDevices);
    const QList<TySpDeviceGroupInfo> noGroups;
    const QList<TySpDeviceInfo> noDevices;
    // A main panel has two trees that can ask for a connection, the devices' and the groups', and
    // a live panel has to listen to both.
    const auto trees = [](REZEZIVED2::MainPanel &main) {
        UI::QPxSidePanel *side = main.getSidePanelWidget();
        return QList<UI::PxConnectableTreeView *> {side->getDeviceTreePtr(), side->getGroupTreePtr()};
    };
    panel->SetMainPanel(&first);
    for (UI::PxConnectableTreeView *tree : trees(first)) {
        emit tree->signalDeviceItemConnect(noGroups, noDevices, 5);
        emit tree->signalDeviceItemDisconnect(noGroups, noDevices, 6);
    }
    // One request from each of the two trees; a doubled connection would show up as four.
    QCOMPARE(connects.size(), 2);
    QCOMPARE(disconnects.size(), 2);
    // The third argument reaches the panel's signal unchanged.
    QCOMPARE(connects.at(0).at(2).toInt(), 5);

    panel->SetMainPanel(&second);
    for (UI::PxConnectableTreeView *tree : trees(first))
        emit tree->signalDeviceItemConnect(noGroups, noDevices, 5);
    // Still the two from before: setting another main panel has to cut the connections to the
    // earlier one's trees.
    QCOMPARE(connects.size(), 2);
    for (UI::PxConnectableTreeView *tree : trees(second))
        emit tree->signalDeviceItemConnect(noGroups, noDevices, 7);
    QCOMPARE(connects.size(), 4);
    panel->SetMainPanel(nullptr);
    for (UI::PxConnectableTreeView *tree : trees(second))
        emit tree->signalDeviceItemDisconnect(noGroups, noDevices, 7);
    // Without a main panel the requests lead nowhere; the two counted here date from the first
    // one.
    QCOMPARE(disconnects.size(), 2);
}

void tst_LiveLayouts::saveDialogChecksTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownItem"); // the dialog changes the layout stored as "L1"
    QTest::addColumn<QString>("warning"); // empty: accepted
    const QString taken = QStringLiteral("The inputed name already exists. Please re-input name");
    QTest::newRow("empty") << QString() << false << QStringLiteral("Please input name");
    QTest::newRow("another layout's name") << QStringLiteral("L1") << false << taken;
    QTest::newRow("a built-in's name") << QStringLiteral("VIEW 4X4") << false << taken;
    // Names are told apart by case, so "l1" may stand beside "L1".
    QTest::newRow("other case") << QStringLiteral("l1") << false << QString();
    // Blanks are not trimmed: three of them count as a name, unlike an empty one.
    QTest::newRow("blanks") << QStringLiteral("   ") << false << QString();
    QTest::newRow("its own name") << QStringLiteral("L1") << true << QString();
    // Changing a layout excuses its own name only; names of other layouts, built-in ones included,
    // stay taken.
    QTest::newRow("a built-in's name when changing") << QStringLiteral("VIEW 4X4") << true << taken;
}

void tst_LiveLayouts::saveDialogChecksTheName()
{
    QFETCH(QString, name);
    QFETCH(bool, ownItem);
    QFETCH(QString, warning);
    QSharedPointer<tagLayoutStruct> l1(new tagLayoutStruct);
    l1->layout_name = QStringLiteral("L1");
    l1->view_layout = 1;
    CLayoutItem grid;
    QVERIFY(m_hub->GetCustomLayout()->GetLayout(10001, grid));
    grid.m_strName = l1->layout_name;
    grid.m_nViewLayout = 1;
    // Written after the name and id were set, so the XML agrees with the row it is stored in.
    l1->layout_xml = grid.Layout2Xml();
    QVERIFY(m_hub->CreateLayout(l1));
    CLayoutItem item(l1->layout_xml);
    item.m_nLayoutIndex = int(l1->layout_index);

    UI::QSaveLayoutDialog dialog(nullptr, ownItem ? QStringLiteral("L1") : QString(), ownItem ? &item : nullptr);
    // The dialog lives on the stack; deleting itself on close would free memory that was never
    // allocated on the heap.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false); // as the panel runs it
    QStringList warnings;
    int result = -1;
    // Posted before exec() blocks, the lambda runs as soon as the dialog's event loop turns.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.nameEdit()->setText(name);
        // A refused name opens the warning box while the clicked() signal is still being
        // delivered, so the one to answer it must exist beforehand. For an accepted name it stays
        // unused and goes with the dialog.
        ModalAnswers *answers = new ModalAnswers({acknowledge(&warnings)});
        answers->setParent(&dialog);
        emit dialog.okButton()->clicked();
        // A refused name leaves the dialog open; Cancel then ends it.
        if (dialog.isVisible())
            emit dialog.cancelButton()->clicked();
    });
    result = dialog.exec();
    if (warning.isEmpty()) {
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(warnings.isEmpty());
        // The name comes back as typed, so the row of three blanks yields three blanks.
        QCOMPARE(dialog.GetName(), name);
    } else {
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(warnings, QStringList {warning});
    }
}

void tst_LiveLayouts::addedLayoutIsStoredAndSpread()
{
    std::unique_ptr<LivePanel> panel = makePanel();
    std::unique_ptr<LivePanel> other = makePanel(); // in another window
    std::unique_ptr<LivePanel> sameWindow = makePanel();
    // Two windows: the edited panel shares the first with `sameWindow`, while `other` stands alone
    // in the second. The layout has to reach both.
    m_link.windows = {{panel.get(), sameWindow.get()}, {other.get()}};
    panel->slotAddLayout();
    QCOMPARE(m_link.bound, QList<DispPanel *> {panel.get()});
    // While one panel edits, the layout buttons in other windows are off as well; cancelling below
    // has to turn them on again.
    QVERIFY(!other->GetBottomButton(LivePanel::BtnLayout)->isEnabled());
    QVERIFY(panel->m_pDisplay->IsEnableCustomLayout());
    // The editing menu: its four actions while logged in and unlocked.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    panel->slotCustomLayoutContextMenu(&press);
    panel->slotActCancelLayout();
    QVERIFY(!panel->m_pDisplay->IsEnableCustomLayout());
    QVERIFY(other->GetBottomButton(LivePanel::BtnLayout)->isEnabled());

    addLayout(*panel, QStringLiteral("L1"));
    const QSharedPointer<tagLayoutStruct> row = stored(QStringLiteral("L1"));
    QVERIFY(row);
    const int id = row->view_layout;
    // Ids from 10001 on belong to the built-in layouts, so a saved one has to stay below them.
    QVERIFY(id >= 1 && id < 10000);
    QCOMPARE(Sqlite3Query(db(), QStringLiteral("SELECT view_layout FROM tbl_layouts WHERE layout_name = 'L1';")),
             QString::number(id));
    // Built from the XML text in the database, so the checks on it also prove that a stored layout
    // can be read back whole.
    CLayoutItem fromRow(
        Sqlite3Query(db(), QStringLiteral("SELECT layout_xml FROM tbl_layouts WHERE layout_name = 'L1';")));
    // 16 cells, four of them merged into one view: 13 views.
    QCOMPARE(fromRow.m_mapViews.size(), 13);
    QCOMPARE(fromRow.m_strName, QStringLiteral("L1"));

    QCOMPARE(panel->GetViewLayout(), id);
    QVERIFY(!panel->m_pDisplay->IsEnableCustomLayout());
    QVERIFY(m_link.released.contains(panel.get()));
    QVERIFY(other->GetBottomButton(LivePanel::BtnLayout)->isEnabled());
    for (LivePanel *spread : {other.get(), sameWindow.get()}) {
        CLayoutItem there;
        QVERIFY(spread->m_pDisplay->GetLayout(id, there));
        // The key ties a panel's copy to the stored row; the same id alone would not show that it
        // came from there.
        QCOMPARE(there.m_strLayoutKey, row->layout_key);
        QCOMPARE(there.m_mapViews.size(), 13);
    }
    // The other window's panel lists it in its picker and shows it.
    QVERIFY(other->CreateSelectChView(0));
    auto *picker = dynamic_cast<UI::QSelecteLayoutDialog *>(other->GetLayoutPicker());
    QVERIFY(picker);
    QCOMPARE(picker->layoutModel()->rowCount(), 1);
    // The double-click slot works on the list's current row, so that row has to be chosen first.
    picker->layoutList()->setCurrentIndex(picker->layoutList()->model()->index(0, 0));
    picker->slotMouseDblClickEvent();
    QCOMPARE(other->GetViewLayout(), id);
    QCOMPARE(other->m_pDisplay->GetViewCount(id), 13);

    // A panel made afterwards (as after a restart) reads it from the hub.
    std::unique_ptr<LivePanel> later = makePanel();
    later->ChangeLayout(id);
    QCOMPARE(later->GetViewLayout(), id);
}

void tst_LiveLayouts::modifiedLayoutKeepsItsRow()
{
    std::unique_ptr<LivePanel> panel = makePanel();
    std::unique_ptr<LivePanel> other = makePanel();
    m_link.windows = {{panel.get()}, {other.get()}};
    addLayout(*panel, QStringLiteral("L1"));
    const QSharedPointer<tagLayoutStruct> row = stored(QStringLiteral("L1"));
    QVERIFY(row);
    CLayoutItem item;
    QVERIFY(panel->m_pDisplay->GetLayout(row->view_layout, item));
    panel->slotModifyLayout(&item);
    // The bottom-right four cells of the 4 x 4 grid, clear of the block merged before: 13 - 4 + 1
    // = 10 views.
    panel->m_pDisplay->SetMergeSelection(QRect(2, 2, 2, 2));
    panel->slotActMerge();
    {
        ModalAnswers answers({saveAs(QStringLiteral("L1 wide"))});
        panel->slotActSaveLayout();
        QCOMPARE(answers.handled, 1);
    }
    // The new name replaces the old one. Together with the unchanged index and the count of one
    // row below, this shows an update in place and not a second layout.
    QVERIFY(!stored(QStringLiteral("L1")));
    const QSharedPointer<tagLayoutStruct> changed = stored(QStringLiteral("L1 wide"));
    QVERIFY(changed);
    QCOMPARE(changed->layout_index, row->layout_index);
    QCOMPARE(Sqlite3Query(db(), QStringLiteral("SELECT COUNT(*) FROM tbl_layouts WHERE view_layout < 10000;")),
             QStringLiteral("1"));
    CLayoutItem there;
    // Looked up under the old id in a panel of another window: a change spreads just as a new
    // layout does.
    QVERIFY(other->m_pDisplay->GetLayout(row->view_layout, there));
    QCOMPARE(there.m_mapViews.size(), 10);
    QCOMPARE(there.m_strName, QStringLiteral("L1 wide"));
}

void tst_LiveLayouts::cancelledSaveKeepsEditing()
{
    std::unique_ptr<LivePanel> panel = makePanel();
    m_link.windows = {{panel.get()}};
    panel->slotAddLayout();
    QVERIFY(!panel->GetBottomButton(LivePanel::BtnLayout)->isEnabled());
    // Two rounds, because a cancelled save has to leave the edit in a state from which saving can
    // be tried again.
    for (int round = 0; round < 2; ++round) {
        ModalAnswers answers({[](QWidget *modal) {
            auto *dialog = qobject_cast<UI::QSaveLayoutDialog *>(modal);
            QVERIFY(dialog);
            emit dialog->cancelButton()->clicked();
        }});
        panel->slotActSaveLayout();
        QCOMPARE(answers.handled, 1);
        QVERIFY(panel->m_pDisplay->IsEnableCustomLayout());
        // The button was off when editing began; after a cancelled save it is on although the
        // editing continues.
        QVERIFY(panel->GetBottomButton(LivePanel::BtnLayout)->isEnabled());
    }
    QCOMPARE(Sqlite3Query(db(), QStringLiteral("SELECT COUNT(*) FROM tbl_layouts WHERE view_layout < 10000;")),
             QStringLiteral("0"));
    panel->slotActCancelLayout();
}

// The display reports every layout change to its panel: a 13-view layout saved from 4x4 makes
// the 64 tiles 5 pages, the navigator reaches the last one with tile 53 on it, and a panel of
// another window that shows the layout follows when it is changed to 10 views.
void tst_LiveLayouts::navigatorFollowsSavedAndChangedLayouts()
{
    std::unique_ptr<LivePanel> panel = makePanel();
    std::unique_ptr<LivePanel> other = makePanel();
    m_link.windows = {{panel.get()}, {other.get()}};
    QCOMPARE(panel->GetViewLayout(), 10003);
    // 64 tiles at 16 to a page make 4 pages.
    QCOMPARE(panel->GetPageNavi()->MaxPage(), 4);
    addLayout(*panel, QStringLiteral("L13"));
    const int id = panel->GetViewLayout();
    QVERIFY(id >= 1 && id < 10000);
    QCOMPARE(panel->m_pDisplay->GetViewCount(id), 13);
    QOrviaPageNavi *navigator = panel->GetPageNavi();
    // 64 / 13 is 4.9, so a fifth, partly filled page is needed; it begins at tile 4 x 13 = 52,
    // which puts tile 53 on it.
    QCOMPARE(navigator->MaxPage(), 5);
    navigator->SetCurrentPage(4);
    panel->slotUpdateCurrentPage();
    QCOMPARE(panel->m_pDisplay->GetCurPage(), 5);
    QVERIFY(panel->m_pDisplay->IsShowChannel(53));

    // The other panel has to show the layout itself: the test is about the page count of a layout
    // that changes while it is on display.
    other->ChangeLayout(id);
    QCOMPARE(other->GetPageNavi()->MaxPage(), 5);
    CLayoutItem item;
    QVERIFY(panel->m_pDisplay->GetLayout(id, item));
    panel->slotModifyLayout(&item);
    panel->m_pDisplay->SetMergeSelection(QRect(2, 2, 2, 2));
    panel->slotActMerge();
    {
        ModalAnswers answers({saveAs(QStringLiteral("L10"))});
        panel->slotActSaveLayout();
        QCOMPARE(answers.handled, 1);
    }
    QCOMPARE(panel->GetViewLayout(), id);
    QCOMPARE(other->m_pDisplay->GetViewCount(id), 10);
    // 64 / 10 is 6.4, which makes 7 pages, also in the panel that did not do the editing.
    for (LivePanel *display : {panel.get(), other.get()})
        QCOMPARE(display->GetPageNavi()->MaxPage(), 7);
}

void tst_LiveLayouts::refusedStoreIsNeitherShownNorSpread_data()
{
    QTest::addColumn<bool>("modify");
    QTest::newRow("new layout") << false;
    QTest::newRow("changed layout") << true;
}

void tst_LiveLayouts::refusedStoreIsNeitherShownNorSpread()
{
    // The database refuses the row: the operator is told, and no display keeps or gets a layout
    // the database does not have.
    QFETCH(bool, modify);
    std::unique_ptr<LivePanel> panel = makePanel();
    std::unique_ptr<LivePanel> other = makePanel();
    m_link.windows = {{panel.get()}, {other.get()}};
    int id = 0;
    if (modify) {
        // Stored before the trigger exists, so that there is a good row for the refused change to
        // leave alone.
        addLayout(*panel, QStringLiteral("L1"));
        id = panel->GetViewLayout();
        QVERIFY(stored(QStringLiteral("L1")));
    } else {
        panel->ChangeLayout(10003);
    }
    const int before = panel->GetViewLayout();
    // A new layout reaches the table as an INSERT, a changed one as an UPDATE. The trigger fires
    // before the row is touched and aborts the statement, so nothing of it remains.
    const QString statement = modify ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    QCOMPARE(Sqlite3Query(db(),
                          QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON tbl_layouts "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                              .arg(statement)),
             QString());
    if (modify) {
        CLayoutItem item;
        QVERIFY(panel->m_pDisplay->GetLayout(id, item));
        panel->slotModifyLayout(&item);
        panel->m_pDisplay->SetMergeSelection(QRect(2, 2, 2, 2));
        panel->slotActMerge();
        QStringList told;
        // Two dialogs in order: the save dialog, then the message that the store failed.
        ModalAnswers answers({saveAs(QStringLiteral("L2")), acknowledge(&told)});
        panel->slotActSaveLayout();
        QCOMPARE(answers.handled, 2);
        QCOMPARE(told, QStringList {QStringLiteral("The layout could not be saved.")});
    } else {
        QStringList told;
        addLayout(*panel, QStringLiteral("L2"), {acknowledge(&told)});
        QCOMPARE(told, QStringList {QStringLiteral("The layout could not be saved.")});
    }
    QVERIFY(!stored(QStringLiteral("L2")));
    QCOMPARE(Sqlite3Query(db(), QStringLiteral("SELECT COUNT(*) FROM tbl_layouts WHERE layout_name = 'L2';")),
             QStringLiteral("0"));
    // The panel returns to the layout it showed before the save, and the editing ends, unlike
    // after a cancelled save.
    QCOMPARE(panel->GetViewLayout(), before);
    QVERIFY(!panel->m_pDisplay->IsEnableCustomLayout());
    QVERIFY(panel->GetBottomButton(LivePanel::BtnLayout)->isEnabled());
    for (LivePanel *display : {panel.get(), other.get()}) {
        CCustomLayout set;
        display->m_pDisplay->GetCustomLayout(set);
        QStringList names;
        for (const CLayoutItem &layout : set.Layouts())
            names << layout.m_strName;
        QVERIFY2(!names.contains(QStringLiteral("L2")), qPrintable(names.join(QLatin1Char(','))));
        if (modify) {
            CLayoutItem kept;
            QVERIFY(display->m_pDisplay->GetLayout(id, kept));
            QCOMPARE(kept.m_strName, QStringLiteral("L1"));
            // The refused change would have had 10 views; 13 shows that the display went back to
            // the stored form.
            QCOMPARE(kept.m_mapViews.size(), 13);
        } else {
            // 17 is the size of a set without any layout of the operator's; one more would be the
            // refused one.
            QCOMPARE(set.Count(), 17);
        }
    }
    if (modify)
        QCOMPARE(stored(QStringLiteral("L1"))->layout_name, QStringLiteral("L1"));
}

void tst_LiveLayouts::deleteAsksFirstAndPanelsFallBack()
{
    // Deleting needs the panel's main window.
    REZEZIVED2::MainPanel main(1, nullptr, &m_container, true);
    std::unique_ptr<LivePanel> panel = makePanel();
    std::unique_ptr<LivePanel> other = makePanel();
    m_link.windows = {{panel.get()}, {other.get()}};
    panel->SetMainPanel(&main);
    addLayout(*panel, QStringLiteral("L1"));
    const QSharedPointer<tagLayoutStruct> row = stored(QStringLiteral("L1"));
    QVERIFY(row);
    const int id = row->view_layout;
    // Both panels now show the layout about to be deleted, so both have to fall back to another.
    other->ChangeLayout(id);
    CLayoutItem item;
    QVERIFY(panel->m_pDisplay->GetLayout(id, item));

    QStringList asked;
    {
        // `false` presses the second button: the question is put, and nothing may change.
        ModalAnswers answers({acknowledge(&asked, false)}); // Cancel
        panel->slotDeleteLayout(&item);
        QCOMPARE(answers.handled, 1);
    }
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].startsWith(QStringLiteral("You are using L1 Layout currently.")));
    QVERIFY(stored(QStringLiteral("L1")));
    QCOMPARE(other->GetViewLayout(), id);

    {
        ModalAnswers answers({acknowledge(&asked)});
        panel->slotDeleteLayout(&item);
        QCOMPARE(answers.handled, 1);
    }
    QVERIFY(!stored(QStringLiteral("L1")));
    QCOMPARE(Sqlite3Query(db(), QStringLiteral("SELECT COUNT(*) FROM tbl_layouts WHERE layout_name = 'L1';")),
             QStringLiteral("0"));
    for (LivePanel *display : {panel.get(), other.get()}) {
        // Panel and display are checked apart, since each keeps a layout id of its own; both end
        // at the built-in 4 x 4.
        QCOMPARE(display->GetViewLayout(), 10003);
        QCOMPARE(display->m_pDisplay->GetViewLayout(), 10003);
        CLayoutItem gone;
        QVERIFY(!display->m_pDisplay->GetLayout(id, gone));
    }
    panel->SetMainPanel(nullptr);
}

void tst_LiveLayouts::refusedDeleteKeepsEverything()
{
    REZEZIVED2::MainPanel main(1, nullptr, &m_container, true);
    std::unique_ptr<LivePanel> panel = makePanel();
    std::unique_ptr<LivePanel> other = makePanel();
    m_link.windows = {{panel.get()}, {other.get()}};
    panel->SetMainPanel(&main);
    addLayout(*panel, QStringLiteral("L1"));
    const int id = panel->GetViewLayout();
    other->ChangeLayout(id);
    QCOMPARE(Sqlite3Query(db(),
                          QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tbl_layouts "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;")),
             QString());
    CLayoutItem item;
    QVERIFY(panel->m_pDisplay->GetLayout(id, item));
    QStringList texts;
    {
        // The first answer agrees to the deletion, the second closes the message that it failed.
        // Their texts land in one list in that order.
        ModalAnswers answers({acknowledge(&texts), acknowledge(&texts)});
        panel->slotDeleteLayout(&item);
        QCOMPARE(answers.handled, 2);
    }
    // value() gives an empty text when the second box never came, so the comparison fails cleanly
    // instead of reading past the list's end.
    QCOMPARE(texts.value(1), QStringLiteral("The layout could not be deleted."));
    QVERIFY(stored(QStringLiteral("L1")));
    for (LivePanel *display : {panel.get(), other.get()}) {
        QCOMPARE(display->GetViewLayout(), id);
        CLayoutItem kept;
        QVERIFY(display->m_pDisplay->GetLayout(id, kept));
    }
    // Dropped here because cleanup() deletes the stored layouts before it drops triggers, and this
    // one would refuse that deletion.
    Sqlite3Query(db(), QStringLiteral("DROP TRIGGER refuse;"));
    panel->SetMainPanel(nullptr);
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the moc output, needed because a class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_LiveLayouts)
#include "tst_livelayouts.moc"
