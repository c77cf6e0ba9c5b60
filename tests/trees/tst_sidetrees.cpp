// The device, group and favourites trees offscreen over a real configuration database (read back
// with the sqlite3 command): rows and order, connect requests, menus, the web page, rename, and the
// order, groups and favourites that drops in edit mode store, with the database refusing.
#include "TreesTestHub.h"

#include "Sqlite3Query.h"
#include "TestUsers.h"

#include "Config/FavoriteManager.h"
#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"
#include "Trees/DeviceTreeView.h"
#include "Trees/FavoriteTreeView.h"
#include "Trees/GroupTreeView.h"
#include "Trees/RenameDialog.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PxLabel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace UI;

namespace {

// The operator messages of the trees, instead of modal boxes.
QStringList g_messages;

// Searches the source model from its first row down through children, stops at the first hit and
// returns nullptr when there is none. The match is exact, so "R" does not find "R ch1". The
// pointer belongs to the model and dies with the next reload, so look the row up again after one.
QStandardItem *findRow(QStandardItemModel *model, const QString &text)
{
    const QModelIndexList found
        = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}

// Reads the source model, not the view's proxy, so a search filter in the tree does not change
// what this returns.
QStringList topTexts(QStandardItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->item(row)->text();
    return texts;
}

// Text, icon and state of every row, parents before their children.
QStringList rowStates(QStandardItemModel *model)
{
    QStringList states;
    // A lambda cannot name itself, so the recursion goes through a std::function captured by
    // reference. A disconnected camera B gives "B:", its icon number and ":0"; an enabled row ends
    // in ":1". Two lists are equal only if the row order, texts, icons and enabled flags all
    // agree.
    const std::function<void(QStandardItem *)> add = [&](QStandardItem *item) {
        states << QStringLiteral("%1:%2:%3").arg(item->text()).arg(treeItemIconId(item)).arg(item->isEnabled());
        for (int row = 0; row < item->rowCount(); ++row)
            add(item->child(row));
    };
    for (int row = 0; row < model->rowCount(); ++row)
        add(model->item(row));
    return states;
}

QStringList childTexts(QStandardItem *item)
{
    QStringList texts;
    for (int row = 0; row < item->rowCount(); ++row)
        texts << item->child(row)->text();
    return texts;
}

// The centre of a row in the view, and points just inside its top and bottom bands.
QPoint centreOf(PxSideContentView *view, QStandardItem *item)
{
    // The view knows proxy indexes only, so the source index is mapped first. The point is in
    // viewport coordinates, which the drop methods and the mouse events take. A row under a
    // collapsed parent has no rectangle, so its parents must be expanded before this is called for
    // it.
    return view->visualRect(view->proxyModel()->mapFromSource(item->index())).center();
}

void refuseWrites(const QString &table, bool refuse)
{
    // The trigger sits in the database file, so the hub's own connection meets it as well. ABORT
    // makes the UPDATE fail and undoes what that statement changed; INSERT and DELETE still go
    // through. Dropping uses IF EXISTS, so a call with false does no harm when no trigger is
    // there, and cleanup() relies on that.
    const QString trigger = QStringLiteral("refuse_%1").arg(table);
    if (refuse)
        Sqlite3Query(TreesTest::databasePath(),
                     QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                         .arg(trigger, table));
    else
        Sqlite3Query(TreesTest::databasePath(), QStringLiteral("DROP TRIGGER IF EXISTS %1;").arg(trigger));
}

// The favourite dialogs as the tree sees them: each call records itself and answers as told.
class FakeEditor : public IFavoriteEditor
{
public:
    QString addFavorite(AddKind kind, QWidget *) override
    {
        // The kind is logged as a number: the test at the end of this editor's use expects "add 0"
        // for the over-all action and "add 1" for the layout action.
        calls << QStringLiteral("add %1").arg(int(kind));
        // This is the key of the new favourite. While the test has not set it, the tree takes the
        // answer as nothing added and makes no row.
        return added;
    }
    int addSequenceStep(const TySpFavoriteInfo &sequence, QWidget *) override
    {
        calls << QStringLiteral("step ") + sequence->favorite_name;
        TySpFavoriteInfo step(new tagFavoriteStruct);
        step->favorite_name = QStringLiteral("New");
        step->layout.dwell_time = 9;
        step->type = QStringLiteral("Live_Layout_Seq_Child");
        // The steps are keyed by position, so with keys 0 to n-1 the size is the next free key.
        // For an empty sequence the step goes in under 0 and the return value, taken after the
        // insertion, is 1 - 1 = 0. This holds as long as the keys have no gap.
        sequence->steps.insert(sequence->steps.size(), step);
        return sequence->steps.size() - 1;
    }
    bool renameFavorite(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &sequence, QWidget *) override
    {
        // Logged before the name changes, so the entry carries the old name, as in "rename New in
        // Walk". A null sequence is allowed and logged as "-".
        calls
            << QStringLiteral("rename %1 in %2").arg(favorite->favorite_name, sequence ? sequence->favorite_name : "-");
        // Changes the shared record in place and writes nothing to the hub. The tree has to take
        // the row's text from the record again once it gets true back.
        favorite->favorite_name = QStringLiteral("Renamed");
        return true;
    }
    bool saveFavorite(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &, QWidget *) override
    {
        calls << QStringLiteral("save ") + favorite->favorite_name;
        return true;
    }
    bool deleteStep(const TySpFavoriteInfo &step, const TySpFavoriteInfo &sequence, QWidget *) override
    {
        calls << QStringLiteral("delete ") + step->favorite_name;
        // Finds the step by its pointer, not by its name, since two steps may have the same name.
        // The loop must end right after erase, because the iterator is no longer valid then. The
        // keys of later steps are not moved up.
        for (auto it = sequence->steps.begin(); it != sequence->steps.end(); ++it) {
            if (it.value() == step) {
                sequence->steps.erase(it);
                break;
            }
        }
        return true;
    }
    bool hasLivePanel(QWidget *) override { return live; }

    QStringList calls;
    QString added;
    // Says whether a live panel is open. The tree asks for it when it builds a menu, so a test can
    // switch it between two calls and see the entries that need a panel come and go.
    bool live = false;
};

} // namespace

// Qt Test runs the private slots in the order they are declared here, not in the order of their
// definitions below, and the tests share one hub. Some lean on earlier ones:
// favoritesWithStepsAndCount() creates the favourites that favoriteRunsDefaultAndDelete() and
// favoriteOrderByDrop() look up, and the last of these expects "Spare" to be deleted already. The
// group tests expect G1 > G2 > A and put it back when they change it. Keep the order when adding
// or moving a slot.
class tst_SideTrees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs before each test function and before each row of a data-driven one, as cleanup() does
    // after them, so the status rows do not inherit each other's states.
    void init();
    void cleanup();

    void devicesInDisplayOrderWithTheirChannels();
    void treesOfOneKindShareTheirRows();
    void reloadKeepsTheOpenedRows();
    void reloadSetsWhatAStatusPassSets_data();
    void reloadSetsWhatAStatusPassSets();
    void doubleClickConnectsEnabledRowsOnly();
    void enterConnectsEnabledRowsOnly();
    void disconnectedRowsStayReadable();
    void deviceMenuEntries();
    void webPage_data();
    void webPage();
    void renameChecksAndStores();
    void renameKeepsTheOldNameWhenTheDatabaseRefuses();
    void deviceOrderByDropInEditMode();
    void deviceOrderRefusedByTheDatabaseIsTakenBack();
    void groupsNestedWithTheirMembers();
    void devicesDroppedFromAnotherTreeJoinAGroup();
    void panelChannelWarningOnce();
    void searchOpensGroupsButNotRecorders();
    void groupMovesAreStoredWithTheirMembers();
    void groupMoveRefusedByTheDatabaseIsTakenBack();
    void reorderKeepsTheMembersTheUserCannotSee();
    void favoritesWithStepsAndCount();
    void favoriteRunsDefaultAndDelete();
    void favoriteOrderByDrop();
    void favoriteEditorEntriesAndRows();
    void renameDialogRefusesAnEmptyName();
    void tooltipsEscapeTheirTextsAndKeepToTheSnapshotFolder();

private:
    void setSequences(const QList<TySpDeviceInfo> &order);
    QString deviceOrder() const;
    // Lets queued signals and posted events run; the second pass serves work that the first one
    // queued. It does not wait for time to pass, so results that may take longer are checked with
    // the QTRY macros instead.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Holds the model slots that trees of the same kind share. It outlives the trees, which are
    // locals of the test functions, so cleanup() has to empty the slots.
    TestContainer m_container;
    // The hub is a singleton fetched with GetInstance(); the fixture does not delete it.
    QGlobalConfig *m_hub = nullptr;
    // These are the very records handed to the hub. Comparing one with what a tree emits compares
    // pointers, so a copy with the same content would fail the test.
    TySpDeviceInfo m_a;
    TySpDeviceInfo m_b;
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_decoder;
    // The group tree starts as G1 > G2 > A: G1 holds no device of its own, and A is a member of G2
    // alone.
    TySpDeviceGroupInfo m_g1;
    TySpDeviceGroupInfo m_g2;
};

void tst_SideTrees::initTestCase()
{
    // A failure in initTestCase() keeps Qt Test from running the test functions, so a missing
    // command gives one clear message instead of a failed comparison in each test.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 command is not installed");
    QString error;
    QVERIFY2(TreesTest::setUpHub(m_container, &error), qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    const TySpUserInfo admin = m_hub->GetUserByID(m_hub->Get_LoginUser());
    QVERIFY(admin);
    // Drops in edit mode are refused for a user of permission level 1, so the tests that store an
    // order need the login user to be level 0.
    QCOMPARE(admin->permission_level, 0);

    m_a = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("A"));
    m_b = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("B"));
    m_recorder = TreesTest::makeRecorder(PX_DEVICE_DOROZE_NVR, PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("R"), 4);
    m_decoder = TreesTest::makeDevice(PX_DEVICE_DOROZE_SDK_DECODER, QStringLiteral("Decoder"));
    // Created as A, R, B, while init() numbers them B, R, A. A tree that showed the order of
    // creation would therefore fail the order checks.
    for (TySpDeviceInfo *device : {&m_a, &m_recorder, &m_b, &m_decoder})
        QVERIFY(m_hub->CreateDevice(*device, true, false));

    m_g1 = TySpDeviceGroupInfo(new _DEVICE_GROUP_INFO);
    m_g1->strName = QStringLiteral("G1");
    m_g1->nSequence = 1;
    QVERIFY(m_hub->CreateDeviceGroup(m_g1, true));
    m_g2 = TySpDeviceGroupInfo(new _DEVICE_GROUP_INFO);
    m_g2->strName = QStringLiteral("G2");
    // The parent's number is read after CreateDeviceGroup() has taken G1, and the member's number
    // after the devices were created. G2 refers to both by number, so this order of creation is
    // needed.
    m_g2->nParentIndex = m_g1->nIndex;
    m_g2->nSequence = 2;
    m_g2->strDeviceList = QString::number(m_a->GetDeviceIndex());
    QVERIFY(m_hub->CreateDeviceGroup(m_g2, true));
    // G2 was given numbers only, a parent index and a device list. These two checks show that the
    // hub turned them into links between the records, on which the group tests build.
    QVERIFY(m_g1->lstChildGroups.contains(m_g2));
    QVERIFY(m_g2->lstDevices.contains(m_a));

    // Stays in place for the whole run. A test therefore reads g_messages to see whether the
    // operator was told something, and a message that nobody expected cannot stop the run with a
    // box waiting for a click.
    PxSideContentView::setMessageHook([](int, const QString &text) {
        g_messages << text;
        return true;
    });
}

void tst_SideTrees::cleanupTestCase()
{
    PxSideContentView::setMessageHook({});
    QDeviceEventManager::DestroyInstance();
}

void tst_SideTrees::init()
{
    g_messages.clear();
    // Puts the stored order back to B, R, A before each test, whatever the previous one dropped
    // where. This is an UPDATE of the devices table, so a refusing trigger must be gone by now.
    setSequences({m_b, m_recorder, m_a});
}

void tst_SideTrees::cleanup()
{
    // Also runs after a test that failed halfway, before it could lift its own refusal. A trigger
    // left on tbl_devices would make the next init() fail as well.
    for (const QString &table :
         {QStringLiteral("tbl_devices"), QStringLiteral("tbl_device_groups"), QStringLiteral("tbl_favorites")})
        refuseWrites(table, false);
    // The check avoids making the manager just to empty it, as most tests have no live status
    // record.
    if (QDeviceEventManager::HasInstance())
        QDeviceEventManager::GetInstance()->RemoveDeviceStatusAll();
    // The status is kept in the device record, which outlives the tree. Left connected, it would
    // enable rows in the next test that expects them disabled.
    for (const TySpDeviceInfo &device : m_hub->GetAllDevice(true))
        device->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
    // Some tests end logged out or as another user and leave the way back to this line.
    m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    // Each test's trees make the shared models afresh.
    for (UI::QPxTreeItemModel **slot :
         {&m_container.m_pDeviceTreeModel, &m_container.m_pGroupTreeModel, &m_container.m_pFavoriteTreeModel}) {
        // By now the test's own trees are destroyed, so no view uses the model any more. Deleting
        // a slot that no tree filled is a delete of null and does nothing. Setting the slot to
        // null matters as much as the delete, or the next tree would take over a dead model.
        delete *slot;
        *slot = nullptr;
    }
}

void tst_SideTrees::setSequences(const QList<TySpDeviceInfo> &order)
{
    // Numbers the devices from 1 in tree order, each recorder's channels right after it. For B, R,
    // A that gives B 1, R 2, the four channels 3 to 6 and A 7. The decoder comes last with 8; it
    // is not in the device tree, but it has a stored number all the same.
    QList<TySpDeviceInfo> all;
    unsigned int number = 0;
    for (const TySpDeviceInfo &device : order) {
        device->SetSequence(++number);
        all << device;
        for (const TySpDeviceInfo &channel : device->childDevices) {
            channel->SetSequence(++number);
            all << channel;
        }
    }
    m_decoder->SetSequence(++number);
    all << m_decoder;
    // In a helper QVERIFY leaves the helper alone, not its caller, but the failure is still
    // recorded for the running test.
    QVERIFY(m_hub->UpdateDevice(all, true));
}

QString tst_SideTrees::deviceOrder() const
{
    // A parent index of 0 marks a device that is not a channel. The sqlite3 command puts "|"
    // between columns and a line break between rows, which becomes a blank here, so the result
    // reads "B|1 R|2 A|7 Decoder|8". The decoder is included, unlike in the tree.
    return Sqlite3Query(TreesTest::databasePath(),
                        QStringLiteral("SELECT device_name, sequence FROM tbl_devices WHERE parent_device_index = 0 "
                                       "ORDER BY sequence;"))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void tst_SideTrees::devicesInDisplayOrderWithTheirChannels()
{
    setSequences({m_b, m_recorder, m_a});
    PxDeviceTreeView tree(nullptr, &m_container, true);
    QPxLabel count;
    tree.setCountLabel(&count);
    // Neither the decoder nor a channel at the top level.
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"B", "R", "A"}));
    // Counts devices, not rows: the recorder is one, and its four channels add nothing.
    QCOMPARE(tree.getDeviceCount(), 3);
    // The label is compared after an event pass because its text may be set later than the rows.
    settle();
    QCOMPARE(count.text(), QStringLiteral("3"));
    QStandardItem *recorder = tree.GetModel()->item(1);
    QCOMPARE(childTexts(recorder), QStringList({"R ch1", "R ch2", "R ch3", "R ch4"}));
    QCOMPARE(recorder->child(0)->data(kTreeKindRole).toInt(), int(TREE_DATA_CHANNEL));
    QCOMPARE(recorder->data(kTreeKindRole).toInt(), int(TREE_DATA_DEVICE));
    QCOMPARE(recorder->data(kTreeRecordRole).value<TySpDeviceInfo>(), m_recorder);
    QCOMPARE(treeItemIconId(recorder), int(TREE_ICON_NVR));
    // Logged out: nothing, and an empty count.
    m_hub->Set_LoginUser(QString(), false);
    // The tree reloads on this signal. With no login user the load must leave the model empty, and
    // the label must be blank rather than show a 0.
    emit m_hub->ChangeLogginStatus(false);
    settle();
    QCOMPARE(tree.GetModel()->rowCount(), 0);
    QCOMPARE(count.text(), QString());
}

void tst_SideTrees::treesOfOneKindShareTheirRows()
{
    PxDeviceTreeView first(nullptr, &m_container, true);
    PxDeviceTreeView second(nullptr, &m_container, false);
    // The first tree filled the container's slot, and the second has to take the model it finds
    // there instead of making its own.
    QCOMPARE(second.GetModel(), first.GetModel());
    QCOMPARE(m_container.m_pDeviceTreeModel, static_cast<QPxTreeItemModel *>(first.GetModel()));
    setSequences({m_a, m_b, m_recorder});
    emit m_hub->ChangeLogginStatus(true);
    // Both trees are alive when the signal comes and both work on one model. Three names, each
    // once, show that it was not filled twice.
    QCOMPARE(topTexts(second.GetModel()), QStringList({"A", "B", "R"}));
}

// A reload (Setup's close, a login) makes every row anew; each tree opens again what its operator
// had opened, and nothing else.
void tst_SideTrees::reloadKeepsTheOpenedRows()
{
    PxDeviceTreeView devices(nullptr, &m_container, true);
    PxDeviceTreeView other(nullptr, &m_container, false);
    PxGroupTreeView groups(nullptr, &m_container);
    for (QWidget *tree : std::initializer_list<QWidget *> {&devices, &other, &groups}) {
        tree->resize(260, 400);
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree));
    }
    // Expansion is asked of the view, which wants a proxy index. The index is made anew at each
    // use because a reload invalidates the earlier ones.
    const auto viewIndex
        = [](PxSideContentView &tree, QStandardItem *item) { return tree.proxyModel()->mapFromSource(item->index()); };
    // Opened in one of two trees that share a model. Which rows are open belongs to the view, so
    // the other tree must still have R closed after the reload.
    devices.setExpanded(viewIndex(devices, findRow(devices.GetModel(), QStringLiteral("R"))), true);
    QStandardItem *g1 = groups.GetModel()->item(0);
    groups.setExpanded(viewIndex(groups, g1), true);
    // G2 is nested in G1, so this covers a row that can only be opened again after its parent has
    // its new rows.
    groups.setExpanded(viewIndex(groups, g1->child(0)), true);

    emit m_hub->ChangeLogginStatus(true);
    settle();
    // The reload deleted the old items, so the recorder here and G1 below are looked up again.
    // Using the pointers from before it would read freed memory.
    QStandardItem *recorder = findRow(devices.GetModel(), QStringLiteral("R"));
    QVERIFY(recorder);
    QVERIFY(devices.isExpanded(viewIndex(devices, recorder)));
    QVERIFY(!other.isExpanded(viewIndex(other, recorder)));
    g1 = groups.GetModel()->item(0);
    QVERIFY(groups.isExpanded(viewIndex(groups, g1)));
    QVERIFY(groups.isExpanded(viewIndex(groups, g1->child(0))));
}

// A reload sets each row from the records it has just taken; a status pass right after it, which
// looks every row up in the hub again, finds nothing to change.
void tst_SideTrees::reloadSetsWhatAStatusPassSets_data()
{
    QTest::addColumn<QList<int>>("treeStatus"); // A, B, R, R's four channels
    QTest::addColumn<QString>("live"); // devices with a live status record: a, r, c2 (channel 2)
    // The baseline: one status for all seven records and no live status record. The row "live
    // records" repeats these numbers, so any difference between the two comes from the live
    // records.
    QTest::newRow("all connected") << QList<int>({1, 1, 1, 1, 1, 1, 1}) << QString();
    QTest::newRow("mixed, channels recording") << QList<int>({0, 3, 1, 4, 0, 6, 2}) << QString();
    QTest::newRow("recorder logged out") << QList<int>({2, 6, 2, 1, 1, 1, 1}) << QString();
    QTest::newRow("recorder recording") << QList<int>({7, 0, 5, 3, 3, 3, 3}) << QString();
    QTest::newRow("live records") << QList<int>({1, 1, 1, 1, 1, 1, 1}) << QStringLiteral("a,r,c2");
    // A and the second channel have a live record here while their recorder has none, so the rows
    // must cope with a channel whose parent cannot be looked up among the live records.
    QTest::newRow("recorder without one") << QList<int>({0, 0, 0, 1, 1, 1, 1}) << QStringLiteral("a,c2");
}

void tst_SideTrees::reloadSetsWhatAStatusPassSets()
{
    QFETCH(QList<int>, treeStatus);
    QFETCH(QString, live);
    // The positions must match the treeStatus column: A, B, R, then the recorder's channels from
    // the first to the fourth.
    const QList<TySpDeviceInfo> devices {m_a,
                                         m_b,
                                         m_recorder,
                                         m_recorder->childDevices.at(0),
                                         m_recorder->childDevices.at(1),
                                         m_recorder->childDevices.at(2),
                                         m_recorder->childDevices.at(3)};
    for (int i = 0; i < devices.size(); ++i)
        devices.at(i)->SetDeviceStatus(TREE_CAMERA_STATUS(treeStatus.at(i)));
    const QStringList withRecord = live.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The record stays with the event manager after the lambda returns, and cleanup() removes it.
    // Connected, recording and login accepted are set apart from the tree status above, so a row
    // may find the two disagreeing.
    auto liveRecord = [](TySpDeviceInfo device, bool connected, bool recording, bool accepted) {
        QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
        status->SetConnected(connected);
        status->SetRecordVideo(recording);
        status->bLoginAccepted = accepted;
    };
    if (withRecord.contains(QStringLiteral("a")))
        liveRecord(m_a, false, false, false);
    if (withRecord.contains(QStringLiteral("r")))
        liveRecord(m_recorder, true, false, true);
    if (withRecord.contains(QStringLiteral("c2")))
        liveRecord(m_recorder->childDevices.at(1), true, true, true);

    // Built after the states are set and with no update signal sent, so whatever the rows show
    // comes from the load itself.
    PxDeviceTreeView tree(nullptr, &m_container, true);
    QStandardItemModel *model = tree.GetModel();
    const QStringList loaded = rowStates(model);
    // Three devices and four channels. Without this check two empty lists would compare as equal
    // further down.
    QCOMPARE(loaded.size(), 7);
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        // Called directly instead of through the device's signal, so the pass is finished when the
        // loops end and no waiting is needed. The cast relies on the tree filling its model with
        // QPxStandardItem rows.
        static_cast<QPxStandardItem *>(item)->slotUpdate();
        for (int child = 0; child < item->rowCount(); ++child)
            static_cast<QPxStandardItem *>(item->child(child))->slotUpdate();
    }
    QCOMPARE(rowStates(model), loaded);
    // A second reload makes the same rows again.
    tree.loadModelData();
    // Rows that were added to the old ones instead of replacing them would show here as 14 entries
    // in place of 7.
    QCOMPARE(rowStates(model), loaded);
}

namespace {

// The contrast ratio of two colours by their relative luminance (as WCAG 2 defines both).
double contrast(const QColor &a, const QColor &b)
{
    // Turns each sRGB channel into linear light, then weighs green the most and blue the least.
    // Alpha is ignored, so a translucent colour must go through over() first.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double s) { return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, two equal colours give 1, and the added 0.05 keeps
    // black from causing a division by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `colour` painted over `ground`.
QColor over(const QColor &colour, const QColor &ground)
{
    // The share of `colour` is its alpha and the rest comes from the ground. White with alpha 0.5
    // over black gives 0.5 in each channel. The result is opaque, and the ground's own alpha is
    // not looked at, so the ground must be opaque already.
    const double a = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * a + ground.redF() * (1 - a),
                            colour.greenF() * a + ground.greenF() * (1 - a),
                            colour.blueF() * a + ground.blueF() * (1 - a));
}

} // namespace

void tst_SideTrees::disconnectedRowsStayReadable()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The record is changed first and the signal sent after it, since the row reads the record
    // when the signal reaches it.
    m_a->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    emit m_a->signalUpdate();
    emit m_b->signalUpdate();
    QStandardItem *a = findRow(tree.GetModel(), QStringLiteral("A"));
    // The rows follow through a queued signal, so the test waits for A before it looks at B.
    QTRY_VERIFY(a->isEnabled());
    QStandardItem *b = findRow(tree.GetModel(), QStringLiteral("B"));
    QVERIFY(!b->isEnabled());
    // The tree's ground as the side panel shows it: the tree's back image over the panel's colour.
    GUI_SKIN::CSkinEntry *skin = m_container.GetSkinEntry();
    GUI_SKIN::StaticImages *back = skin->get_static_image(3);
    // Checked from left to right: the image pointer is read only once the entry itself is known to
    // exist. The next line dereferences all three.
    QVERIFY(back && back->image1 && skin->get_define_color(9));
    // One pixel stands for the whole back image. It may be translucent, so it is laid over the
    // panel's colour to get the opaque ground that the text colours are then laid on.
    const QColor ground = over(back->image1->toImage().pixelColor(0, 0), *skin->get_define_color(9));
    const QColor connected = over(tree.palette().color(QPalette::Active, QPalette::Text), ground);
    const QColor disconnected = over(tree.palette().color(QPalette::Disabled, QPalette::Text), ground);
    // 4.5 is the lowest contrast that WCAG level AA accepts for text of normal size.
    QVERIFY2(contrast(disconnected, ground) >= 4.5, qPrintable(QString::number(contrast(disconnected, ground))));
    // Readable is not enough: the two states must also be easy to tell apart. With the
    // disconnected text at exactly 4.5, the connected text has to be above 6.75.
    QVERIFY(contrast(connected, ground) > contrast(disconnected, ground) * 1.5);
}

void tst_SideTrees::doubleClickConnectsEnabledRowsOnly()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The status poller's pass: A connected, B not; the rows follow through the queued signal.
    m_a->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    emit m_a->signalUpdate();
    emit m_b->signalUpdate();
    QStandardItem *a = findRow(tree.GetModel(), QStringLiteral("A"));
    QTRY_VERIFY(a->isEnabled());
    QStandardItem *b = findRow(tree.GetModel(), QStringLiteral("B"));
    QVERIFY(!b->isEnabled());
    QCOMPARE(treeItemIconId(a), int(TREE_ICON_CAMERA));

    QSignalSpy connects(&tree, &PxDeviceTreeView::signalDeviceItemConnect);
    // The event goes to the viewport because centreOf() gives viewport coordinates; sent to the
    // tree itself, the point could be off by the frame.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(&tree, a));
    QCOMPARE(connects.count(), 1);
    QCOMPARE(connects.at(0).at(1).value<QList<TySpDeviceInfo>>(), QList<TySpDeviceInfo>({m_a}));
    // The request carries groups first, devices second and a number third. A double click on a
    // camera must leave the group list empty.
    QVERIFY(connects.at(0).at(0).value<QList<TySpDeviceGroupInfo>>().isEmpty());
    QCOMPARE(connects.at(0).at(2).toInt(), -1);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(&tree, b));
    QCOMPARE(connects.count(), 1);
    // A recorder opens and closes; it asks for nothing.
    QStandardItem *recorder = findRow(tree.GetModel(), QStringLiteral("R"));
    // The recorder's status is still disconnected, so its row is enabled by hand. Otherwise the
    // count below would stay at 1 merely because the row is disabled, and nothing would be shown
    // about recorders.
    recorder->setEnabled(true);
    const QModelIndex recorderIndex = tree.proxyModel()->mapFromSource(recorder->index());
    QVERIFY(!tree.isExpanded(recorderIndex));
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(&tree, recorder));
    QVERIFY(tree.isExpanded(recorderIndex));
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(&tree, recorder));
    // The second double click closes the row again, and the spy still holds the one request for A.
    QVERIFY(!tree.isExpanded(recorderIndex));
    QCOMPARE(connects.count(), 1);
}

// The fault: Enter connected every selected row, also those disabled since they were selected.
void tst_SideTrees::enterConnectsEnabledRowsOnly()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QStandardItem *a = findRow(tree.GetModel(), QStringLiteral("A"));
    QStandardItem *b = findRow(tree.GetModel(), QStringLiteral("B"));
    a->setEnabled(true);
    b->setEnabled(true);
    // Select adds to the selection without clearing it, so A and B are both selected after the
    // second call.
    tree.selectionModel()->select(tree.proxyModel()->mapFromSource(a->index()),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree.selectionModel()->select(tree.proxyModel()->mapFromSource(b->index()),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Must come after the selection: Qt does not count a disabled row as selected, so a B that was
    // disabled from the start would prove nothing about rows that lose their connection later.
    b->setEnabled(false);
    QSignalSpy connects(&tree, &PxDeviceTreeView::signalDeviceItemConnect);
    QTest::keyClick(&tree, Qt::Key_Return);
    QCOMPARE(connects.count(), 1);
    QCOMPARE(connects.at(0).at(1).value<QList<TySpDeviceInfo>>(), QList<TySpDeviceInfo>({m_a}));
    a->setEnabled(false);
    // Enter on the keypad is a key of its own, apart from Return. With both rows disabled the tree
    // must send no request at all, not one with an empty list.
    QTest::keyClick(&tree, Qt::Key_Enter);
    QCOMPARE(connects.count(), 1);
}

void tst_SideTrees::deviceMenuEntries()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    QStandardItem *a = findRow(tree.GetModel(), QStringLiteral("A"));
    QStandardItem *r = findRow(tree.GetModel(), QStringLiteral("R"));
    const QModelIndex ai = tree.proxyModel()->mapFromSource(a->index());
    const QModelIndex ri = tree.proxyModel()->mapFromSource(r->index());
    // A disabled row has no menu.
    QVERIFY(tree.menuActions(ai).isEmpty());
    a->setEnabled(true);
    r->setEnabled(true);
    // Selected as well as passed to menuActions(), because the entries depend on how many rows are
    // selected and not just on the row that was clicked.
    tree.selectionModel()->select(ai, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree.selectionModel()->select(ri, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The null entry stands for a separator. The actions are compared by pointer, so a changed
    // order or a second action with the same text would fail.
    QCOMPARE(tree.menuActions(ai),
             QList<QAction *>({tree.connectAction(), tree.disconnectAction(), nullptr, tree.webPageAction()}));
    tree.selectionModel()->select(ri, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // With R taken out of the selection, rename joins the list: it works on one device at a time.
    QCOMPARE(tree.menuActions(ai),
             QList<QAction *>({tree.connectAction(), tree.disconnectAction(), nullptr, tree.webPageAction(), nullptr,
                               tree.renameAction()}));
    // The quick view shows where the main window opens it.
    QList<TySpDeviceInfo> quick;
    // The entry is missing from the list checked above and appears once the signal has a receiver,
    // so this connection must be made before menuActions() is asked again.
    connect(&tree, &PxDeviceTreeView::signalQuickView, this, [&](TySpDeviceInfo device) { quick << device; });
    QVERIFY(tree.menuActions(ai).contains(tree.quickViewAction()));
    // The quick view acts on the current index, which menuActions() does not set. The call also
    // selects A alone, and the disconnect below relies on that.
    tree.setCurrentIndex(ai);
    tree.quickViewAction()->trigger();
    QCOMPARE(quick, QList<TySpDeviceInfo>({m_a}));

    // Connect and disconnect ask for the selection, from the first free tile.
    QSignalSpy disconnects(&tree, &PxDeviceTreeView::signalDeviceItemDisconnect);
    tree.disconnectAction()->trigger();
    QCOMPARE(disconnects.count(), 1);
    QCOMPARE(disconnects.at(0).at(1).value<QList<TySpDeviceInfo>>(), QList<TySpDeviceInfo>({m_a}));

    // A device that refused the login: only its web page, for one row.
    QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(m_a);
    // Connected with the login refused is a state of the live record; the row itself stays
    // enabled. The menu must consult that record and not just the enabled flag.
    status->SetConnected(true);
    status->bLoginAccepted = false;
    QCOMPARE(tree.menuActions(ai), QList<QAction *>({tree.webPageAction()}));
    tree.selectionModel()->select(ri, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The web page is offered for a single row, and the other entries need an accepted login, so
    // two selected rows leave nothing to show.
    QVERIFY(tree.menuActions(ai).isEmpty());
}

void tst_SideTrees::webPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("ssl");
    QTest::addColumn<QString>("url");
    QTest::newRow("http") << "127.0.0.1" << false << "http://127.0.0.1:8080";
    // Both ports are set in each row of this test, so scheme and port must follow the SSL flag
    // together.
    QTest::newRow("https even with an http port") << "127.0.0.1" << true << "https://127.0.0.1:8443";
    QTest::newRow("host name") << "cam-1.example" << false << "http://cam-1.example:8080";
    // An IPv6 address has colons of its own, so it needs brackets to keep the port apart from it.
    QTest::newRow("IPv6") << "::1" << false << "http://[::1]:8080";
    QTest::newRow("a path is no address") << "127.0.0.1/../admin" << false << "";
    QTest::newRow("no address") << "" << false << "";
    QTest::newRow("markup") << "<b>x</b>" << false << "";
}

void tst_SideTrees::webPage()
{
    QFETCH(QString, address);
    QFETCH(bool, ssl);
    QFETCH(QString, url);
    // Not given to the hub: deviceWebPage() is static and works from the record it gets.
    TySpDeviceInfo device = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("W"));
    device->SetAddress(address);
    device->SetEnableSSL(ssl);
    device->SetHTTPPort(8080);
    device->SetHTTPSPort(8443);
    const QUrl page = PxDeviceTreeView::deviceWebPage(device);
    // An invalid URL and one without a host are both reduced to a blank text, so a single column
    // can hold the expected result for accepted and refused addresses alike.
    QCOMPARE(page.isValid() && !page.host().isEmpty() ? page.toString() : QString(), url);
}

void tst_SideTrees::renameChecksAndStores()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    QSignalSpy renamed(&tree, &PxDeviceTreeView::signalDeviceRename);
    const QString db = TreesTest::databasePath();
    // A camera: the configuration only.
    QCOMPARE(tree.renameDevice(m_b, QStringLiteral("Back door")), PxDeviceTreeView::RenameDone);
    // The new name is looked for in the hub's record, in the stored row and in the signal, since a
    // rename could succeed in one place and be missed in another.
    QCOMPARE(m_hub->GetDevice(m_b->GetGuid())->GetDeviceName(), QStringLiteral("Back door"));
    QCOMPARE(
        Sqlite3Query(
            db,
            QStringLiteral("SELECT device_name FROM tbl_devices WHERE device_index = %1;").arg(m_b->GetDeviceIndex())),
        QStringLiteral("Back door"));
    QCOMPARE(renamed.count(), 1);
    // The row changes its text after renameDevice() has returned, so the test waits for it.
    QTRY_COMPARE(findRow(tree.GetModel(), QStringLiteral("Back door")) != nullptr, true);

    // A recorder's channel: a sibling's name is refused before anything is sent.
    const TySpDeviceInfo channel2 = m_recorder->childDevices.at(1);
    // R already has a channel named "R ch3". The result tells this case apart from a failure to
    // store, so the operator can be given the right reason.
    QCOMPARE(tree.renameDevice(channel2, QStringLiteral("R ch3")), PxDeviceTreeView::RenameSameName);
    QCOMPARE(channel2->GetDeviceName(), QStringLiteral("R ch2"));
    // Without its session the recorder cannot take the title: the name stays.
    QCOMPARE(tree.renameDevice(channel2, QStringLiteral("Lobby")), PxDeviceTreeView::RenameFailed);
    QCOMPARE(channel2->GetDeviceName(), QStringLiteral("R ch2"));
    // Still the one signal from the camera: neither refused rename may announce a new name.
    QCOMPARE(renamed.count(), 1);

    QVERIFY(m_hub->UpdateDevice(m_b, false));
    // The other tests look this row up as "B" and compare texts with it, so the name must be back
    // before the test ends.
    m_b->SetDeviceName(QStringLiteral("B"));
    QVERIFY(m_hub->UpdateDevice(m_b, true));
}

void tst_SideTrees::renameKeepsTheOldNameWhenTheDatabaseRefuses()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    QSignalSpy renamed(&tree, &PxDeviceTreeView::signalDeviceRename);
    refuseWrites(QStringLiteral("tbl_devices"), true);
    QCOMPARE(tree.renameDevice(m_a, QStringLiteral("Entrance")), PxDeviceTreeView::RenameFailed);
    // After a refusal the hub's record, the stored row and the listeners must agree on the old
    // name, so all three are checked. A new name left in memory would show in the trees until the
    // next start and then vanish.
    QCOMPARE(m_hub->GetDevice(m_a->GetGuid())->GetDeviceName(), QStringLiteral("A"));
    QCOMPARE(
        Sqlite3Query(
            TreesTest::databasePath(),
            QStringLiteral("SELECT device_name FROM tbl_devices WHERE device_index = %1;").arg(m_a->GetDeviceIndex())),
        QStringLiteral("A"));
    QCOMPARE(renamed.count(), 0);
}

void tst_SideTrees::deviceOrderByDropInEditMode()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QString before = deviceOrder();
    QCOMPARE(before, QStringLiteral("B|1 R|2 A|7 Decoder|8"));
    QStandardItem *r = findRow(tree.GetModel(), QStringLiteral("R"));
    QStandardItem *a = findRow(tree.GetModel(), QStringLiteral("A"));

    // Outside edit mode, or for a user of permission level 1, nothing moves.
    QVERIFY(!tree.dropDevices({r}, centreOf(&tree, a)));
    // Switches edit mode on. The same drop was refused just above without it.
    tree.slotlEditBtnSelChange(true);
    TySpUserInfo viewer = NewTestUser(QStringLiteral("viewer"), QStringLiteral("viewer-pw"));
    // Even a user with full_access is refused here, so the right to change the order rests on the
    // permission level.
    viewer->full_access = true;
    QVERIFY(m_hub->CreateUser(viewer, true));
    m_hub->Set_LoginUser(viewer->id, false);
    QVERIFY(!tree.dropDevices({r}, centreOf(&tree, a)));
    m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    // Lets the reload caused by the change of user run now. If it ran later it would delete rows
    // in the middle of the drops below, and the pointers taken before it are of no use afterwards.
    settle();
    QCOMPARE(deviceOrder(), before);
    // A change of user reloads the tree: its rows are new.
    r = findRow(tree.GetModel(), QStringLiteral("R"));
    a = findRow(tree.GetModel(), QStringLiteral("A"));

    // Channels stay with their recorder; a device does not land on itself or on a channel.
    QVERIFY(!tree.dropDevices({r->child(0)}, centreOf(&tree, a)));
    QVERIFY(!tree.dropDevices({a}, centreOf(&tree, a)));
    // The channel needs a rectangle in the view before a drop can be aimed at it.
    tree.expand(tree.proxyModel()->mapFromSource(r->index()));
    QVERIFY(!tree.dropDevices({a}, centreOf(&tree, r->child(1))));
    tree.collapseAll();

    // R onto A's row: just below A; the numbers run in tree order, channels after their recorder.
    QVERIFY(tree.dropDevices({r}, centreOf(&tree, a)));
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"B", "A", "R"}));
    // The recorder's row must move together with its four channel rows.
    QCOMPARE(childTexts(tree.GetModel()->item(2)).size(), 4);
    // The tree's rows are numbered from 1: B 1, A 2, R 3 and the channels 4 to 7. The decoder is
    // not in the tree and keeps its 8, which cannot clash because seven rows use 1 to 7. Storing
    // happens after the drop has returned, hence the wait.
    QTRY_COMPARE(deviceOrder(), QStringLiteral("B|1 A|2 R|3 Decoder|8"));
    QCOMPARE(Sqlite3Query(TreesTest::databasePath(),
                          QStringLiteral("SELECT group_concat(sequence) FROM (SELECT sequence FROM tbl_devices WHERE "
                                         "parent_device_index = %1 ORDER BY sequence);")
                              .arg(m_recorder->GetDeviceIndex())),
             QStringLiteral("4,5,6,7"));
    // The next load shows the same order.
    tree.loadModelData();
    // Before the reload the order could come from the moved rows alone; now it has to come from
    // the records' numbers.
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"B", "A", "R"}));
    QVERIFY(g_messages.isEmpty());
}

void tst_SideTrees::deviceOrderRefusedByTheDatabaseIsTakenBack()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.slotlEditBtnSelChange(true);
    const QString before = deviceOrder();
    refuseWrites(QStringLiteral("tbl_devices"), true);
    QStandardItem *a = findRow(tree.GetModel(), QStringLiteral("A"));
    QStandardItem *b = findRow(tree.GetModel(), QStringLiteral("B"));
    // The drop answers true although nothing can be stored: it reports that the row was moved, and
    // the refusal comes afterwards as a message.
    QVERIFY(tree.dropDevices({a}, centreOf(&tree, b)));
    QTRY_COMPARE(g_messages.size(), 1);
    // The records keep their numbers and the tree shows the stored order again.
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"B", "R", "A"}));
    // The number from init(): B 1, R 2, four channels 3 to 6, then A 7. It must be back in the
    // record, or a later store of this device would write the number that was refused.
    QCOMPARE(m_a->GetSequence(), 7u);
    QCOMPARE(deviceOrder(), before);
}

void tst_SideTrees::groupsNestedWithTheirMembers()
{
    PxGroupTreeView tree(nullptr, &m_container);
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"G1"}));
    // G2 exists too but is nested, and it is not counted.
    QCOMPARE(tree.getGroupCount(), 1);
    QStandardItem *g1 = tree.GetModel()->item(0);
    QCOMPARE(childTexts(g1), QStringList({"G2"}));
    QCOMPARE(childTexts(g1->child(0)), QStringList({"A"}));
    QCOMPARE(treeItemIconId(g1), int(TREE_ICON_GROUP));
    QStandardItem *a = g1->child(0)->child(0);
    QVERIFY(!a->isEnabled()); // no session connected

    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // A lies two levels down and has no rectangle for the double click until G1 and G2 are open.
    tree.expandAll();
    m_a->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    emit m_a->signalUpdate();
    QTRY_VERIFY(a->isEnabled());
    QSignalSpy connects(&tree, &PxGroupTreeView::signalDeviceItemConnect);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(&tree, a));
    QCOMPARE(connects.count(), 1);
    QCOMPARE(connects.at(0).at(1).value<QList<TySpDeviceInfo>>(), QList<TySpDeviceInfo>({m_a}));
    // The menu's connect asks for the selected group.
    tree.selectionModel()->select(tree.proxyModel()->mapFromSource(g1->index()),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The double click left A selected, so the selection was replaced first. The request must name
    // G1 as a group and not list its devices or G2 one by one.
    tree.connectAction()->trigger();
    QCOMPARE(connects.count(), 2);
    QCOMPARE(connects.at(1).at(0).value<QList<TySpDeviceGroupInfo>>(), QList<TySpDeviceGroupInfo>({m_g1}));
}

void tst_SideTrees::devicesDroppedFromAnotherTreeJoinAGroup()
{
    PxDeviceTreeView devices(nullptr, &m_container, true);
    PxGroupTreeView tree(nullptr, &m_container);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // This row belongs to the device tree's model. The group tree must take the record from it and
    // make a row of its own, leaving the source row where it is.
    QStandardItem *b = findRow(devices.GetModel(), QStringLiteral("B"));
    QStandardItem *g1 = tree.GetModel()->item(0);
    const QString db = TreesTest::databasePath();
    const QString query
        = QStringLiteral("SELECT device_list FROM tbl_device_groups WHERE device_group_index = %1;").arg(m_g1->nIndex);
    const QString before = Sqlite3Query(db, query);

    // Outside edit mode nothing is taken, whatever the user.
    QVERIFY(!tree.dropRows({b}, centreOf(&tree, g1), false));
    tree.slotlEditBtnSelChange(true);
    // A recorder's channel is refused, and so is the top band of the group row.
    QStandardItem *channel = findRow(devices.GetModel(), QStringLiteral("R ch1"));
    QVERIFY(!tree.dropRows({channel}, centreOf(&tree, g1), false));
    // A group row has bands: the centre means into the group, the edge means beside it. Two pixels
    // below the top edge is in the upper band, where a device from another tree has no place.
    const QRect g1Rect = tree.visualRect(tree.proxyModel()->mapFromSource(g1->index()));
    QVERIFY(!tree.dropRows({b}, QPoint(g1Rect.center().x(), g1Rect.top() + 2), false));
    QCOMPARE(Sqlite3Query(db, query), before);

    // The last argument is false for rows from another tree and true when the tree's own rows are
    // moved, as in the tests for group moves.
    QVERIFY(tree.dropRows({b}, centreOf(&tree, g1), false));
    // The stored list holds device numbers with commas between them. G1 had no member of its own,
    // so B's number stands alone.
    QCOMPARE(Sqlite3Query(db, query), QString::number(m_b->GetDeviceIndex()));
    QCOMPARE(g1->child(g1->rowCount() - 1)->text(), QStringLiteral("B"));
    // Membership is kept on both sides: the group lists the device, and the device knows the group
    // by its GUID. Each change has to update both.
    QVERIFY(m_b->GetGroup(m_g1->strGuid));
    // Already a member: nothing changes.
    QVERIFY(!tree.addDevicesToGroup(m_g1, g1, {m_b}));
    // G2 and B. A second B would make three.
    QCOMPARE(g1->rowCount(), 2);
    QVERIFY(g_messages.isEmpty());

    // The database refusing: the group, the device's groups and the rows stay as stored.
    refuseWrites(QStringLiteral("tbl_device_groups"), true);
    QVERIFY(!tree.addDevicesToGroup(m_g1, g1, {m_recorder}));
    QCOMPARE(g_messages.size(), 1);
    QVERIFY(!m_recorder->GetGroup(m_g1->strGuid));
    QVERIFY(!m_g1->lstDevices.contains(m_recorder));
    // The number of the refused recorder must be gone from the text list too, since that list is
    // what the next update of the group would store.
    QCOMPARE(m_g1->strDeviceList, QString::number(m_b->GetDeviceIndex()));
    // Lifted here and not left to cleanup(), because the restoring update below writes to the same
    // table.
    refuseWrites(QStringLiteral("tbl_device_groups"), false);

    // Back as it was for the other tests.
    m_g1->lstDevices.clear();
    m_g1->strDeviceList.clear();
    // The device's side of the link is cleared by hand, as the lines above touch the group's side
    // alone.
    m_b->RemoveGroup(m_g1->strGuid);
    QVERIFY(m_hub->UpdateDeviceGroup(m_g1->strGuid));
}

void tst_SideTrees::panelChannelWarningOnce()
{
    // A null device measures 0, a camera 1, a recorder as many as it has channels, and a single
    // channel 1.
    QVERIFY(!PxGroupTreeView::channelMeasure(TySpDeviceInfo()));
    QCOMPARE(PxGroupTreeView::channelMeasure(m_a), 1); // a single camera takes a tile
    QCOMPARE(PxGroupTreeView::channelMeasure(m_recorder), 4);
    QCOMPARE(PxGroupTreeView::channelMeasure(m_recorder->childDevices.at(0)), 1);

    TySpDeviceInfo big
        = TreesTest::makeRecorder(PX_DEVICE_DOROZE_NVR, PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("Big"), 48);
    TySpDeviceInfo sixteen
        = TreesTest::makeRecorder(PX_DEVICE_DOROZE_NVR, PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("Sixteen"), 16);
    QVERIFY(m_hub->CreateDevice(big, true, false));
    QVERIFY(m_hub->CreateDevice(sixteen, true, false));
    TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO);
    group->strName = QStringLiteral("Full");
    group->nSequence = 9;
    // The group starts with two cameras, so its measure is 2 before the first recorder comes.
    group->strDeviceList = QStringLiteral("%1,%2").arg(m_a->GetDeviceIndex()).arg(m_b->GetDeviceIndex());
    QVERIFY(m_hub->CreateDeviceGroup(group, true));

    PxGroupTreeView tree(nullptr, &m_container);
    // 48 + 1 + 1 = 50 channels, then 16 more: one warning, and the recorder is added.
    QVERIFY(tree.addDevicesToGroup(group, nullptr, {big}));
    QCOMPARE(g_messages, QStringList());
    // The warning comes when the sum passes 64: 50 + 16 = 66. It does not stop the device from
    // being added. The null row shows that a group can be changed without a row of it at hand.
    QVERIFY(tree.addDevicesToGroup(group, nullptr, {sixteen}));
    QCOMPARE(g_messages, QStringList({QStringLiteral("Panel MAX.CH Over")}));
    QVERIFY(group->lstDevices.contains(sixteen));
    // Above 64 already: added without a second warning.
    QVERIFY(tree.addDevicesToGroup(group, nullptr, {m_recorder}));
    // 66 + 4 = 70, but the group was above the limit before this call, so the operator is not told
    // again.
    QCOMPARE(g_messages.size(), 1);

    // A, B and the recorder live on in later tests and must not keep a link to a group that is
    // about to be deleted.
    for (const TySpDeviceInfo &device : group->lstDevices)
        device->RemoveGroup(group->strGuid);
    QVERIFY(m_hub->DeleteDeviceGroup(group, true));
    QVERIFY(m_hub->DeleteDevice(big, true));
    QVERIFY(m_hub->DeleteDevice(sixteen, true));
}

void tst_SideTrees::searchOpensGroupsButNotRecorders()
{
    // Put into the record alone, without storing it: the tree builds its rows from this list, and
    // the line at the end of the test takes the recorder out again.
    m_g2->lstDevices.append(m_recorder);
    PxGroupTreeView tree(nullptr, &m_container);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.slotKeyboardSearch(QStringLiteral("R ch2"));
    settle();
    QStandardItem *g1 = tree.GetModel()->item(0);
    QStandardItem *g2 = g1->child(0);
    // The lookup runs on the source model, so it finds R whatever the search hides in the view.
    QStandardItem *recorder = findRow(tree.GetModel(), QStringLiteral("R"));
    QVERIFY(recorder);
    QTRY_VERIFY(tree.isExpanded(tree.proxyModel()->mapFromSource(g2->index())));
    QVERIFY(tree.isExpanded(tree.proxyModel()->mapFromSource(g1->index())));
    // The text matched a channel inside R. The way to R is opened, but R stays closed.
    QVERIFY(!tree.isExpanded(tree.proxyModel()->mapFromSource(recorder->index())));
    m_g2->lstDevices.removeAll(m_recorder);
}

void tst_SideTrees::groupMovesAreStoredWithTheirMembers()
{
    PxDeviceTreeView devices(nullptr, &m_container, true);
    PxGroupTreeView tree(nullptr, &m_container);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.slotlEditBtnSelChange(true);
    tree.expandAll();
    QStandardItem *g1 = tree.GetModel()->item(0);
    QVERIFY(tree.dropRows({findRow(devices.GetModel(), QStringLiteral("B"))}, centreOf(&tree, g1), false));
    // Expanded again after the drop so that the rows aimed at below have rectangles.
    tree.expandAll();
    // Child groups stand before devices, so G2 is row 0 and the newly added B is row 1.
    QStandardItem *g2 = g1->child(0);
    QStandardItem *a = g2->child(0);
    QStandardItem *b = g1->child(1);
    QCOMPARE(b->text(), QStringLiteral("B"));

    // Groups and devices together, a group onto its own child, a device onto a device: refused.
    QVERIFY(!tree.dropRows({g2, b}, tree.viewport()->rect().bottomLeft() - QPoint(-5, 5), true));
    // A group inside its own child would make a circle with no way back to the top level.
    QVERIFY(!tree.dropRows({g1}, centreOf(&tree, g2), true));
    QVERIFY(!tree.dropRows({a}, centreOf(&tree, b), true));

    // A just below B: it leaves G2 for G1; the devices' own groups follow.
    const QRect bRect = tree.visualRect(tree.proxyModel()->mapFromSource(b->index()));
    // One pixel above the lower edge is in the bottom band, which means below B. The centre of the
    // same row was refused just above.
    QVERIFY(tree.dropRows({a}, QPoint(bRect.center().x(), bRect.bottom() - 1), true));
    QTRY_VERIFY(m_g1->lstDevices.contains(m_a));
    // The order of the list counts: A was dropped below B, so it comes second, and the stored list
    // follows the same order.
    QCOMPARE(m_g1->lstDevices, QList<TySpDeviceInfo>({m_b, m_a}));
    QVERIFY(m_g2->lstDevices.isEmpty());
    QVERIFY(m_a->GetGroup(m_g1->strGuid));
    QVERIFY(!m_a->GetGroup(m_g2->strGuid));
    const QString db = TreesTest::databasePath();
    // A parent of 0 marks a top-level group. G2 has lost its one member, so its line ends with the
    // "|" in front of an empty list.
    QCOMPARE(Sqlite3Query(db,
                          QStringLiteral("SELECT device_group_name, parent_device_group_index, sequence, device_list "
                                         "FROM tbl_device_groups ORDER BY sequence;"))
                 .replace(QLatin1Char('\n'), QLatin1Char(' ')),
             QStringLiteral("G1|0|1|%1,%2 G2|%3|2|")
                 .arg(m_b->GetDeviceIndex())
                 .arg(m_a->GetDeviceIndex())
                 .arg(m_g1->nIndex));
    // Child groups come before devices.
    QCOMPARE(childTexts(g1), QStringList({"G2", "B", "A"}));

    // G2 to the empty area: a top-level group, numbered after G1 in pre-order.
    tree.collapseAll();
    // Collapsing first leaves the lower part of the view empty, and a point 3 pixels above its
    // bottom edge meets no row there.
    QVERIFY(tree.dropRows({g1->child(0)}, QPoint(20, tree.viewport()->height() - 3), true));
    QTRY_COMPARE(m_g2->nParentIndex, qint64(0));
    // The sequence numbers are the same as before: G1 came before G2 as its parent and now does so
    // as its neighbour. What has changed is G2's parent, now 0.
    QCOMPARE(Sqlite3Query(db,
                          QStringLiteral("SELECT device_group_name, parent_device_group_index, sequence "
                                         "FROM tbl_device_groups ORDER BY sequence;"))
                 .replace(QLatin1Char('\n'), QLatin1Char(' ')),
             QStringLiteral("G1|0|1 G2|0|2"));
    QVERIFY(!m_g1->lstChildGroups.contains(m_g2));
    QVERIFY(g_messages.isEmpty());

    // Back to G1 > G2 > A for the other tests.
    m_b->RemoveGroup(m_g1->strGuid);
    m_a->RemoveGroup(m_g1->strGuid);
    m_a->AddGroup(m_g2);
    // Each link is held in more than one place: the member list and its text form, the device's
    // own groups, and the parent as number and as GUID. All of them are put back before the two
    // updates, or the stored rows and the records would differ.
    m_g1->lstDevices.clear();
    m_g1->strDeviceList.clear();
    m_g1->lstChildGroups = {m_g2};
    m_g2->lstDevices = {m_a};
    m_g2->strDeviceList = QString::number(m_a->GetDeviceIndex());
    m_g2->nParentIndex = m_g1->nIndex;
    m_g2->strParentGuid = m_g1->strGuid;
    QVERIFY(m_hub->UpdateDeviceGroup(m_g1->strGuid));
    QVERIFY(m_hub->UpdateDeviceGroup(m_g2->strGuid));
}

// The fault: the arrangement was read back from the rows alone, so a reorder by a user with a
// restricted device list deleted the members that user cannot see from their groups.
void tst_SideTrees::reorderKeepsTheMembersTheUserCannotSee()
{
    TySpUserInfo limited(new _PX_USER_INFO);
    limited->id = QStringLiteral("limited");
    // The user may see all groups but no device. G2 is therefore shown without its member A, which
    // is the case this test needs.
    limited->all_devices = false;
    limited->all_device_groups = true;
    QVERIFY(m_hub->CreateUser(limited, false));
    m_hub->Set_LoginUser(limited->id, false);
    // Makes sure that A is really out of this user's reach; otherwise the checks below would pass
    // without showing anything.
    QVERIFY(!m_hub->IsUserDevice(limited->id, m_a->GetGuid()));

    PxGroupTreeView tree(nullptr, &m_container);
    tree.expandAll();
    QStandardItem *g1 = tree.GetModel()->item(0);
    QCOMPARE(childTexts(g1), QStringList({"G2"}));
    QCOMPARE(g1->child(0)->rowCount(), 0); // A is not shown
    // Called directly, since no row has to move: reading back the arrangement and storing it is
    // enough. G2 has no row for A, so A must be kept from the record.
    tree.slotReorderItems();
    QCOMPARE(m_g2->lstDevices, QList<TySpDeviceInfo>({m_a}));
    QVERIFY(m_a->GetGroup(m_g2->strGuid));
    // The text list in the database must still name A as well, because memory and storage are
    // written separately.
    QCOMPARE(Sqlite3Query(TreesTest::databasePath(),
                          QStringLiteral("SELECT device_list FROM tbl_device_groups WHERE device_group_name = 'G2';")),
             QString::number(m_a->GetDeviceIndex()));
    QVERIFY(g_messages.isEmpty());
}

void tst_SideTrees::groupMoveRefusedByTheDatabaseIsTakenBack()
{
    PxGroupTreeView tree(nullptr, &m_container);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.slotlEditBtnSelChange(true);
    tree.expandAll();
    const QString db = TreesTest::databasePath();
    const QString query = QStringLiteral("SELECT device_group_name, parent_device_group_index, sequence, device_list "
                                         "FROM tbl_device_groups ORDER BY sequence;");
    // Read before the trigger is set, as the text that the table must still give at the end.
    const QString before = Sqlite3Query(db, query);
    refuseWrites(QStringLiteral("tbl_device_groups"), true);
    QStandardItem *g2 = tree.GetModel()->item(0)->child(0);
    QVERIFY(tree.dropRows({g2}, QPoint(20, tree.viewport()->height() - 3), true));
    QTRY_COMPARE(g_messages.size(), 1);
    // The row had already been moved to the top level when the store was refused. Parent number,
    // child list and the device's group must all go back, and the tree must show G1 alone at the
    // top again.
    QCOMPARE(m_g2->nParentIndex, m_g1->nIndex);
    QVERIFY(m_g1->lstChildGroups.contains(m_g2));
    QVERIFY(m_a->GetGroup(m_g2->strGuid));
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"G1"}));
    refuseWrites(QStringLiteral("tbl_device_groups"), false);
    QCOMPARE(Sqlite3Query(db, query), before);
}

void tst_SideTrees::favoritesWithStepsAndCount()
{
    QFavoriteManager *codec = m_hub->GetFavoriteMgr();
    QVERIFY(codec);
    // Each favourite gets the id of the current login user, so it belongs to the user whose tree
    // is opened below.
    auto make = [&](const QString &name, const QString &type, int sequence) {
        TySpFavoriteInfo favorite(new tagFavoriteStruct);
        favorite->favorite_name = name;
        favorite->type = type;
        favorite->sequence = sequence;
        favorite->login_id = m_hub->Get_LoginUser();
        return favorite;
    };
    // The numbers are out of step with the order of creation: Everything 2, Tour 1, Spare 3. The
    // tree must list Tour first.
    TySpFavoriteInfo all = make(QStringLiteral("Everything"), QStringLiteral("All"), 2);
    TySpFavoriteInfo tour = make(QStringLiteral("Tour"), QStringLiteral("Live_Layout_Seq"), 1);
    for (int i = 0; i < 3; ++i) {
        TySpFavoriteInfo step = make(QStringLiteral("Step%1").arg(i + 1), QStringLiteral("Live_Layout_Seq_Child"), 0);
        // The dwell time shows in the row's text, so Step1 with 5 reads "Step1(5)".
        step->layout.dwell_time = 5;
        tour->steps.insert(i, step);
    }
    TySpFavoriteInfo spare = make(QStringLiteral("Spare"), QStringLiteral("All"), 3);
    for (TySpFavoriteInfo *favorite : {&all, &tour, &spare}) {
        (*favorite)->favorite_xml = codec->ConvertFavoriteStruct(**favorite);
        // Kept aside and put back after CreateFavorite(), so the chosen numbers hold whatever the
        // call does to them. UpdateFavoriteDB() below then stores them.
        const int sequence = (*favorite)->sequence;
        QVERIFY(m_hub->CreateFavorite(*favorite, true));
        (*favorite)->sequence = sequence;
    }
    QVERIFY(m_hub->UpdateFavoriteDB());
    PxFavoriteTreeView tree(nullptr, &m_container);
    QPxLabel count;
    tree.setCountLabel(&count);
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"Tour", "Everything", "Spare"}));
    QCOMPARE(childTexts(tree.GetModel()->item(0)), QStringList({"Step1(5)", "Step2(5)", "Step3(5)"}));
    QCOMPARE(treeItemIconId(tree.GetModel()->item(0)), int(TREE_ICON_FAVORITE_SEQUENCE));
    QCOMPARE(treeItemIconId(tree.GetModel()->item(1)), int(TREE_ICON_FAVORITE_ALL));
    QCOMPARE(treeItemIconId(tree.GetModel()->item(0)->child(0)), int(TREE_ICON_FAVORITE_LAYOUT));
    // Every row counts, steps included.
    QCOMPARE(tree.getFavoriteCount(), 6);
    // Three favourites and three steps make six. The label gets its text in an event pass.
    settle();
    QCOMPARE(count.text(), QStringLiteral("6"));
}

void tst_SideTrees::favoriteRunsDefaultAndDelete()
{
    PxFavoriteTreeView tree(nullptr, &m_container);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QStandardItem *tour = findRow(tree.GetModel(), QStringLiteral("Tour"));
    QStandardItem *all = findRow(tree.GetModel(), QStringLiteral("Everything"));
    // The record is held on its own, so it stays usable when the row it came from is gone.
    const TySpFavoriteInfo favorite = all->data(kTreeRecordRole).value<TySpFavoriteInfo>();
    QSignalSpy applied(&tree, &PxFavoriteTreeView::signalApplyFavorite);
    QSignalSpy layouts(&tree, &PxFavoriteTreeView::signalExecuteFavoriteLayout);
    QSignalSpy sequences(&tree, &PxFavoriteTreeView::signalExecuteFavoriteLayoutSeq);
    // A layout sequence runs on the current live panel, a step of it as a layout of its own.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(&tree, tour));
    QCOMPARE(applied.count(), 0);
    // A layout sequence has its own signal, and signalApplyFavorite stays silent. Mixing them up
    // would send it down the path meant for the "All" kind.
    QCOMPARE(sequences.count(), 1);
    QCOMPARE(sequences.at(0).at(0).value<TySpFavoriteInfo>()->favorite_name, QStringLiteral("Tour"));
    tree.expandAll();
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(&tree, tour->child(1)));
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(layouts.at(0).at(0).value<TySpFavoriteInfo>()->favorite_name, QStringLiteral("Step2"));
    QCOMPARE(applied.count(), 0);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(&tree, all));
    QCOMPARE(applied.count(), 1);
    // This signal carries the favourite's key as text, while the two layout signals carry the
    // record itself.
    QCOMPARE(applied.at(0).at(0).toString(), favorite->favorite_key);

    const QModelIndex allIndex = tree.proxyModel()->mapFromSource(all->index());
    // No editor is set in this test, so rename and save are missing. The startup default is
    // offered for the kind "All" but not for the sequence checked below.
    QCOMPARE(tree.menuActions(allIndex),
             QList<QAction *>({tree.runAction(), nullptr, tree.defaultAction(), tree.deleteAction()}));
    // The text names the row the menu was last built for, so menuActions() has to run before it is
    // read.
    QCOMPARE(tree.runAction()->text(), QStringLiteral("'Everything' Execution"));
    // Layout favourites run on the current live panel; renaming and saving come with their dialogs.
    const QModelIndex tourIndex = tree.proxyModel()->mapFromSource(tour->index());
    QCOMPARE(tree.menuActions(tourIndex), QList<QAction *>({tree.runAction(), nullptr, tree.deleteAction()}));
    // The action works on the current index, not on the row whose menu was built last.
    tree.setCurrentIndex(tourIndex);
    tree.runAction()->trigger();
    QCOMPARE(sequences.count(), 2);
    QCOMPARE(applied.count(), 1);
    tree.setCurrentIndex(allIndex);
    tree.runAction()->trigger();
    QCOMPARE(applied.count(), 2);

    const QString db = TreesTest::databasePath();
    // The startup mark is part of the stored XML and has no column of its own, hence the LIKE.
    // With no marked favourite group_concat gives NULL, which the sqlite3 command prints as an
    // empty line.
    const QString defaults = QStringLiteral("SELECT group_concat(favorite_name) FROM tbl_favorites WHERE favorite_xml "
                                            "LIKE '%default=\"1\"%';");
    tree.defaultAction()->trigger();
    QCOMPARE(Sqlite3Query(db, defaults), QStringLiteral("Everything"));
    QVERIFY(favorite->is_default);
    // The same action takes the mark off again when the favourite already has it.
    tree.defaultAction()->trigger();
    QCOMPARE(Sqlite3Query(db, defaults), QString());

    // Refused by the database: nothing changes and the operator is told.
    refuseWrites(QStringLiteral("tbl_favorites"), true);
    tree.defaultAction()->trigger();
    QCOMPARE(g_messages.size(), 1);
    // The hub is asked by key, so this checks its own record, which must not keep a mark the
    // database did not take.
    QVERIFY(!m_hub->GetFavorite(favorite->favorite_key)->is_default);
    refuseWrites(QStringLiteral("tbl_favorites"), false);
    QCOMPARE(Sqlite3Query(db, defaults), QString());

    // Delete: no question; the row, the hub's record and the stored row go; the count follows rows.
    QStandardItem *spare = findRow(tree.GetModel(), QStringLiteral("Spare"));
    const int count = tree.getFavoriteCount();
    tree.setCurrentIndex(tree.proxyModel()->mapFromSource(spare->index()));
    tree.deleteAction()->trigger();
    QVERIFY(!findRow(tree.GetModel(), QStringLiteral("Spare")));
    // Spare has no steps, so the count falls by one. Tour and Everything stay for
    // favoriteOrderByDrop().
    QCOMPARE(tree.getFavoriteCount(), count - 1);
    QCOMPARE(Sqlite3Query(db, QStringLiteral("SELECT count(*) FROM tbl_favorites WHERE favorite_name = 'Spare';")),
             QStringLiteral("0"));
}

void tst_SideTrees::favoriteEditorEntriesAndRows()
{
    QFavoriteManager *codec = m_hub->GetFavoriteMgr();
    TySpFavoriteInfo layout(new tagFavoriteStruct);
    layout->favorite_name = QStringLiteral("Yard");
    layout->type = QStringLiteral("Live_Layout");
    layout->login_id = m_hub->Get_LoginUser();
    layout->layout.name = QStringLiteral("Yard");
    layout->layout.view_layout = 10000;
    layout->layout.view_count = 1;
    layout->layout.row_count = 1;
    layout->layout.col_count = 1;
    layout->layout.views.insert(0, QRectF(0, 0, 1, 1));
    layout->layout.videos.append({0, 2, 7, QStringLiteral("cam")});
    // Each kind has its own conversion to XML: this one for a layout, the next ones for a sequence
    // and for the kind "All". The XML must be in the record before CreateFavorite() stores it.
    layout->favorite_xml = codec->ConvertLayoutFavoriteStruct(*layout);
    QVERIFY(m_hub->CreateFavorite(layout, true));
    TySpFavoriteInfo sequence(new tagFavoriteStruct);
    sequence->favorite_name = QStringLiteral("Walk");
    sequence->type = QStringLiteral("Live_Layout_Seq");
    sequence->favorite_xml = codec->ConvertLayoutSequenceStruct(*sequence);
    QVERIFY(m_hub->CreateFavorite(sequence, true));
    TySpFavoriteInfo screen(new tagFavoriteStruct);
    screen->favorite_name = QStringLiteral("Screen");
    screen->type = QStringLiteral("All");
    screen->favorite_xml = codec->ConvertFavoriteStruct(*screen);
    QVERIFY(m_hub->CreateFavorite(screen, true));

    PxFavoriteTreeView tree(nullptr, &m_container);
    const auto indexOf = [&tree](QStandardItem *item) { return tree.proxyModel()->mapFromSource(item->index()); };
    QStandardItem *yard = findRow(tree.GetModel(), QStringLiteral("Yard"));
    QStandardItem *walk = findRow(tree.GetModel(), QStringLiteral("Walk"));
    QStandardItem *all = findRow(tree.GetModel(), QStringLiteral("Screen"));
    QVERIFY(yard && walk && all);
    // Without the dialogs nothing that needs them is offered.
    QVERIFY(tree.addMenuActions().isEmpty());
    QCOMPARE(tree.menuActions(indexOf(yard)), QList<QAction *>({tree.runAction(), nullptr, tree.deleteAction()}));

    FakeEditor editor;
    // The setter is static and takes a plain pointer to a local object. It must be set to null
    // before the function ends, as is done further down.
    PxFavoriteTreeView::SetFavoriteEditor(&editor);
    // Without a live panel there is no layout to capture, so the action for adding a layout is
    // left out.
    QCOMPARE(tree.addMenuActions(), QList<QAction *>({tree.addOverAllAction(), tree.addSequenceAction()}));
    QCOMPARE(tree.menuActions(indexOf(yard)),
             QList<QAction *>({tree.runAction(), nullptr, tree.renameAction(), tree.deleteAction()}));
    QCOMPARE(tree.menuActions(indexOf(walk)),
             QList<QAction *>({tree.runAction(), nullptr, tree.renameAction(), tree.deleteAction()}));
    QCOMPARE(tree.menuActions(indexOf(all)),
             QList<QAction *>({tree.runAction(), nullptr, tree.renameAction(), tree.saveAction(), tree.defaultAction(),
                               tree.deleteAction()}));
    // Nothing has to be told about the change: the next menu asks the editor again. Saving the
    // layout and adding a step to the sequence now appear.
    editor.live = true;
    QCOMPARE(tree.addMenuActions(),
             QList<QAction *>({tree.addOverAllAction(), tree.addLayoutAction(), tree.addSequenceAction()}));
    QCOMPARE(
        tree.menuActions(indexOf(yard)),
        QList<QAction *>({tree.runAction(), nullptr, tree.renameAction(), tree.saveAction(), tree.deleteAction()}));
    QCOMPARE(
        tree.menuActions(indexOf(walk)),
        QList<QAction *>({tree.runAction(), nullptr, tree.addStepAction(), tree.renameAction(), tree.deleteAction()}));

    // A step added shows its dwell time; its menu renames, captures again and deletes it.
    tree.setCurrentIndex(indexOf(walk));
    // The editor puts the step into the record and returns its position, 0 here. The tree makes
    // the row for it, with the dwell time 9 that the editor gave it.
    tree.addStepAction()->trigger();
    QCOMPARE(childTexts(walk), QStringList({"New(9)"}));
    const QModelIndex stepIndex = indexOf(walk->child(0));
    QCOMPARE(tree.menuActions(stepIndex),
             QList<QAction *>({tree.renameAction(), tree.saveAction(), tree.deleteAction()}));
    tree.setCurrentIndex(stepIndex);
    tree.renameAction()->trigger();
    QCOMPARE(childTexts(walk), QStringList({"Renamed(9)"}));
    // The step is still the current row. Deleting it goes through the editor, and the check below
    // makes sure that the sequence itself is still in the hub.
    tree.deleteAction()->trigger();
    QCOMPARE(walk->rowCount(), 0);
    QVERIFY(m_hub->GetFavorite(walk->data(kTreeRecordRole).value<TySpFavoriteInfo>()->favorite_key));

    // A favourite the dialog added gets its row; none added, none shown.
    const int rows = tree.GetModel()->rowCount();
    // The editor has no key to return yet, as after a cancelled dialog. It was called all the
    // same, as the "add 0" in its log shows.
    tree.addOverAllAction()->trigger();
    QCOMPARE(tree.GetModel()->rowCount(), rows);
    TySpFavoriteInfo added(new tagFavoriteStruct);
    added->favorite_name = QStringLiteral("Added");
    added->type = QStringLiteral("All");
    QVERIFY(m_hub->CreateFavorite(added, true));
    // The favourite is already in the hub, yet the tree has no row for it until the action returns
    // this key.
    editor.added = added->favorite_key;
    tree.addLayoutAction()->trigger();
    QCOMPARE(tree.GetModel()->rowCount(), rows + 1);
    QCOMPARE(tree.GetModel()->item(rows)->text(), QStringLiteral("Added"));
    // The whole log in order. A call too many, such as a save that nobody asked for, would show up
    // here.
    QCOMPARE(editor.calls, QStringList({"step Walk", "rename New in Walk", "delete Renamed", "add 0", "add 1"}));

    // The startup mark rewrites each favourite as its own kind: the layout keeps its camera.
    tree.setCurrentIndex(indexOf(all));
    tree.defaultAction()->trigger();
    QVERIFY(screen->is_default);
    // Yard was not the favourite being marked. It is read back because marking one favourite
    // rewrites the others as well, and writing a layout with the conversion for another kind would
    // lose its list of cameras.
    const TySpFavoriteInfo read = codec->ConvertFavoriteXml(
        Sqlite3Query(TreesTest::databasePath(),
                     QStringLiteral("SELECT favorite_xml FROM tbl_favorites WHERE favorite_name = 'Yard';")));
    QCOMPARE(read->layout.videos.size(), 1);
    QCOMPARE(read->layout.videos.first().device_unique_key, QStringLiteral("cam"));
    // Takes the startup mark off again before the favourites are deleted.
    tree.defaultAction()->trigger();

    PxFavoriteTreeView::SetFavoriteEditor(nullptr);
    for (const TySpFavoriteInfo &favorite : {layout, sequence, screen, added})
        QVERIFY(m_hub->DeleteFavorite(favorite->favorite_key, true));
}

void tst_SideTrees::favoriteOrderByDrop()
{
    PxFavoriteTreeView tree(nullptr, &m_container);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QStandardItem *tour = findRow(tree.GetModel(), QStringLiteral("Tour"));
    QStandardItem *all = findRow(tree.GetModel(), QStringLiteral("Everything"));
    // Refused because edit mode is still off; the same drop is taken further down.
    QVERIFY(!tree.dropFavorite({tour}, centreOf(&tree, all)));
    tree.slotlEditBtnSelChange(true);
    // Two at once, a step, or onto itself: refused.
    QVERIFY(!tree.dropFavorite({tour, all}, QPoint(20, tree.viewport()->height() - 3)));
    // The point is the empty area below the rows, so the refusal is due to what is dropped and not
    // to where.
    QVERIFY(!tree.dropFavorite({tour->child(0)}, QPoint(20, tree.viewport()->height() - 3)));
    QVERIFY(!tree.dropFavorite({tour}, centreOf(&tree, tour)));
    // Dropped on the centre of Everything, Tour lands just below it, and the two are numbered 1
    // and 2. The store follows later, so the database is polled.
    QVERIFY(tree.dropFavorite({tour}, centreOf(&tree, all)));
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"Everything", "Tour"}));
    QTRY_COMPARE(
        Sqlite3Query(TreesTest::databasePath(),
                     QStringLiteral("SELECT group_concat(favorite_name || ':' || sequence) FROM (SELECT * FROM "
                                    "tbl_favorites ORDER BY sequence);")),
        QStringLiteral("Everything:1,Tour:2"));
    // The sequence must keep its three step rows when its own row moves.
    QCOMPARE(childTexts(findRow(tree.GetModel(), QStringLiteral("Tour"))).size(), 3);

    // Refused by the database: the operator is told, the records and the rows keep the stored order.
    refuseWrites(QStringLiteral("tbl_favorites"), true);
    // As with devices and groups, the move itself is accepted and the refusal arrives later as a
    // message, after which the rows are put back.
    QVERIFY(tree.dropFavorite({findRow(tree.GetModel(), QStringLiteral("Everything"))},
                              centreOf(&tree, findRow(tree.GetModel(), QStringLiteral("Tour")))));
    QTRY_COMPARE(g_messages.size(), 1);
    QCOMPARE(topTexts(tree.GetModel()), QStringList({"Everything", "Tour"}));
    refuseWrites(QStringLiteral("tbl_favorites"), false);
    QCOMPARE(Sqlite3Query(TreesTest::databasePath(),
                          QStringLiteral("SELECT group_concat(favorite_name || ':' || sequence) FROM (SELECT * FROM "
                                         "tbl_favorites ORDER BY sequence);")),
             QStringLiteral("Everything:1,Tour:2"));
}

void tst_SideTrees::renameDialogRefusesAnEmptyName()
{
    // Return in an empty field is refused and the dialog stays; blanks are taken as typed.
    QRenameDialog dialog(nullptr, QString());
    QSignalSpy refused(&dialog, &QRenameDialog::signalEmptyName);
    dialog.SetDefaultEditText(QStringLiteral("R ch2"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.lineEdit()->text(), QStringLiteral("R ch2"));
    dialog.lineEdit()->clear();
    QTest::keyClick(dialog.lineEdit(), Qt::Key_Return);
    QCOMPARE(refused.count(), 1);
    QVERIFY(dialog.isVisible());
    dialog.lineEdit()->setText(QStringLiteral("  "));
    QTest::keyClick(dialog.lineEdit(), Qt::Key_Return);
    // Two blanks are not an empty name: the dialog closes with 1 and hands them over untrimmed, so
    // a caller that wants no blank names must check for itself.
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(dialog.name(), QStringLiteral("  "));

    // Cancel after a refused empty name: 0, and the name is empty.
    QRenameDialog second(nullptr, QStringLiteral("old"));
    connect(&second, &QRenameDialog::signalEmptyName, &second, [] {});
    second.show();
    QTest::keyClick(second.lineEdit(), Qt::Key_Return);
    // The field was filled with "old", but a cancelled dialog must not offer that text as a name.
    // A caller tells the cases apart by the result: 0 here, 1 above.
    second.slotClickedBtnCancel();
    QCOMPARE(second.result(), 0);
    QCOMPARE(second.name(), QString());
}

void tst_SideTrees::tooltipsEscapeTheirTextsAndKeepToTheSnapshotFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(data + QStringLiteral("/images/snapshot")));
    auto touch = [](const QString &file) {
        QFile out(file);
        // True only if the file could be opened and all three bytes were written. The content is
        // no picture; the tooltip is checked for the file's name alone.
        return out.open(QIODevice::WriteOnly) && out.write("jpg") == 3;
    };
    // A snapshot where the camera's address names it, and a file an address with ".." would reach.
    QVERIFY(touch(data + QStringLiteral("/images/snapshot/10.0.0.9-0.jpg")));
    // Put straight into the name of a snapshot, the address "../etc" would give
    // images/snapshot/../etc-0.jpg, which is this file. It has to exist, or its absence from the
    // tooltip would prove nothing.
    QVERIFY(touch(data + QStringLiteral("/images/etc-0.jpg")));

    TySpDeviceInfo marked = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("<b>x</b>&"));
    marked->SetAddress(QStringLiteral("10.0.0.9"));
    marked->SetMACAddress(QStringLiteral("<i>mac</i>"));
    TySpDeviceInfo climbing = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Climbing camera"));
    climbing->SetAddress(QStringLiteral("../etc"));
    for (TySpDeviceInfo *device : {&marked, &climbing}) {
        (*device)->SetDeviceStatus(TREE_CAMERA_CONNECTED);
        QVERIFY(m_hub->CreateDevice(*device, true, false));
    }
    PxDeviceTreeView tree(nullptr, &m_container, true);
    tree.resize(260, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    auto tooltipOf = [&](const QString &name) {
        QStandardItem *item = findRow(tree.GetModel(), name);
        const QPoint at = centreOf(&tree, item);
        QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
        // sendEvent() returns once the tree has handled the event, so the text that it set on the
        // item can be read at once.
        QCoreApplication::sendEvent(tree.viewport(), &help);
        return item->toolTip();
    };
    const QString first = tooltipOf(QStringLiteral("<b>x</b>&"));
    // Name and MAC address are escaped while the line breaks between them stay markup. The name is
    // 9 characters as typed but far longer when escaped, and it appears whole, so its length is
    // judged before the escaping.
    QVERIFY2(first.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;&amp;<br>10.0.0.9<br>&lt;i&gt;mac&lt;/i&gt;")),
             qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("10.0.0.9-0.jpg")), qPrintable(first));
    const QString second = tooltipOf(QStringLiteral("Climbing camera"));
    // With no usable snapshot the tooltip falls back to a stock image.
    QVERIFY2(second.contains(QStringLiteral("thumbnail_connecting_image")), qPrintable(second));
    QVERIFY2(!second.contains(QStringLiteral("etc-0.jpg")), qPrintable(second));
    // "Climbing camera" has 15 characters; the first 12 are kept and three dots follow.
    QVERIFY2(second.contains(QStringLiteral("Climbing cam...")), qPrintable(second));

    QVERIFY(m_hub->DeleteDevice(marked, true));
    QVERIFY(m_hub->DeleteDevice(climbing, true));
}

int main(int argc, char *argv[])
{
    // The return value becomes the exit code of the process, by which a test runner knows whether
    // the tests passed.
    return TreesTest::run<tst_SideTrees>(argc, argv, "tst_sidetrees");
}

#include "tst_sidetrees.moc"
