// The setup device tree view and the device-group tree, offscreen with the real skin: group
// numbering and look-ups, the column layout, the context menu by device kind and Escape.
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/PxMenu.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace {
// Shared by group() and device() and never reset, so ids stay unique across the whole run,
// whichever test asks for them.
int serial = 0;

// The first call with "P" gives the id "{group-P-1}". Because the number is part of the id, two
// groups of one name still differ, and the look-ups by id stay unambiguous.
TySpDeviceGroupInfo group(const QString &name)
{
    TySpDeviceGroupInfo record(new _DEVICE_GROUP_INFO);
    record->strName = name;
    record->strGuid = QStringLiteral("{group-%1-%2}").arg(name).arg(++serial);
    return record;
}

// P over Q (over R) and S, then T, in `tree`; the records in that order.
QList<TySpDeviceGroupInfo> insertSampleGroups(QGroupTreeView &tree)
{
    const TySpDeviceGroupInfo p = group("P"), q = group("Q"), r = group("R"), s = group("S"), t = group("T");
    // An empty parent puts the group at the top level. Each parent goes in before its children,
    // since insertItem() finds the place through the parent's record.
    tree.insertItem({}, p);
    tree.insertItem(p, q);
    tree.insertItem(q, r);
    tree.insertItem(p, s);
    tree.insertItem({}, t);
    // This is the tree's pre-order as well, and the tests unpack the list by position, so the
    // order has to stay.
    return {p, q, r, s, t};
}

// The counter advances in the name and is only read in the id, so the two lines belong in this
// order: "dev 6" goes with "{dev-6}".
TySpDeviceInfo device(PX_DEVICE_TYPE kind)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(kind);
    record->SetDeviceName(QStringLiteral("dev %1").arg(++serial));
    record->SetGuid(QStringLiteral("{dev-%1}").arg(serial));
    return record;
}

// An owner that takes every menu number, as the registration page would take its own.
class MenuOwner : public QWidget
{
public:
    // Filled in order of arrival by the lambda that contextMenuByKind() connects.
    QList<int> numbers;
};
} // namespace

class TestSetupViews : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests; if the skin can't be loaded, the failure here keeps
    // the tests from running.
    void initTestCase();
    void groupAllListNumbersInPreOrder();
    void groupAllListFollowsTheTree();
    void groupLookUps();
    void deviceTreeColumnsShareTheWidth();
    void contextMenuByKind_data();
    void contextMenuByKind();
    void contextMenuForSeveralRows();
    void escapeClearsTheSelection();

private:
    // Holds the skin for the views, which take its address. As a member it outlives the views the
    // tests make.
    TestContainer m_container;
};

void TestSetupViews::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
}

void TestSetupViews::groupAllListNumbersInPreOrder()
{
    QGroupTreeView tree(nullptr, &m_container, 33, false, false);
    const QList<TySpDeviceGroupInfo> sample = insertSampleGroups(tree);
    const TySpDeviceGroupInfo p = sample[0], q = sample[1], r = sample[2], s = sample[3], t = sample[4];

    // The first call writes indexes and child lists into the records themselves; the second pass
    // starts from those filled records and has to end with the same result.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<TySpDeviceGroupInfo> all = tree.getGroupAllList(false);
        QCOMPARE(all, (QList<TySpDeviceGroupInfo> {p, q, r, s, t}));
        QList<qint64> indexes, parents;
        for (const TySpDeviceGroupInfo &g : all) {
            indexes << g->nIndex;
            parents << g->nParentIndex;
        }
        QCOMPARE(indexes, (QList<qint64> {1, 2, 3, 4, 5}));
        // A parent index is the parent's own number in this list, 0 at the top level: R has 2 for
        // Q, S goes back to 1 for P.
        QCOMPARE(parents, (QList<qint64> {0, 1, 2, 1, 0}));
        // A second call adds no child twice.
        QCOMPARE(p->lstChildGroups, (QList<TySpDeviceGroupInfo> {q, s}));
        QCOMPARE(q->lstChildGroups, (QList<TySpDeviceGroupInfo> {r}));
    }
    // With true the list holds T alone, the last group inserted, and the numbering starts over:
    // T's index goes from 5 to 1.
    QCOMPARE(tree.getGroupAllList(true), (QList<TySpDeviceGroupInfo> {t}));
    QCOMPARE(t->nIndex, 1);
    // The group itself comes first, then what lies below it; its sibling S is left out.
    QCOMPARE(tree.getGroupList(q), (QList<TySpDeviceGroupInfo> {q, r}));
}

// The child lists follow the tree as it stands: a group moved under another parent or removed
// leaves its old parent's list, whatever the hub or an earlier call put there.
void TestSetupViews::groupAllListFollowsTheTree()
{
    QGroupTreeView tree(nullptr, &m_container, 33, false, false);
    const QList<TySpDeviceGroupInfo> sample = insertSampleGroups(tree);
    const TySpDeviceGroupInfo p = sample[0], q = sample[1], r = sample[2], s = sample[3], t = sample[4];
    // As the hub links them when it loads the groups.
    p->lstChildGroups = {q, s};
    q->lstChildGroups = {r};
    // Called for its effect on the records, so that the old links are in place before the tree
    // changes.
    tree.getGroupAllList(false);

    // Q, with R below it, goes under T.
    QStandardItem *from = tree.sourceModel()->findItemEx(q->strGuid);
    // A top-level item has no parent() in Qt's item model, and takeRow() below needs one.
    QVERIFY(from && from->parent());
    // takeRow() hands the row to the caller without deleting it, and R stays attached as a child
    // of Q's item, so a single append moves both.
    const QList<QStandardItem *> moved = from->parent()->takeRow(from->row());
    tree.sourceModel()->findItemEx(t->strGuid)->appendRow(moved);
    // The new numbers are P 1, S 2, T 3, Q 4 and R 5, so Q's parent index becomes 3 and R's 4.
    QCOMPARE(tree.getGroupAllList(false), (QList<TySpDeviceGroupInfo> {p, s, t, q, r}));
    QCOMPARE(p->lstChildGroups, (QList<TySpDeviceGroupInfo> {s}));
    QCOMPARE(t->lstChildGroups, (QList<TySpDeviceGroupInfo> {q}));
    QCOMPARE(q->lstChildGroups, (QList<TySpDeviceGroupInfo> {r}));
    QCOMPARE(q->nParentIndex, t->nIndex);
    QCOMPARE(r->nParentIndex, q->nIndex);

    // S was the last child left under P, so P's list has to become empty and not keep a stale
    // entry.
    QVERIFY(tree.removeItem(s));
    QCOMPARE(tree.getGroupAllList(false), (QList<TySpDeviceGroupInfo> {p, t, q, r}));
    QVERIFY(p->lstChildGroups.isEmpty());
    QCOMPARE(t->lstChildGroups, (QList<TySpDeviceGroupInfo> {q}));
}

void TestSetupViews::groupLookUps()
{
    QGroupTreeView tree(nullptr, &m_container, 33, false, false);
    const TySpDeviceGroupInfo a = group("A"), b = group("B"), c = group("C");
    tree.insertItem({}, a);
    tree.insertItem(a, b);
    tree.insertItem(b, c);
    QCOMPARE(tree.findItem(c->strGuid), c);
    // The id contains lower-case letters, so the upper-case form differs, and the look-up is
    // case-sensitive.
    QVERIFY(!tree.findItem(c->strGuid.toUpper()));

    // Attached after the inserts, so that only the change made by setCurrentItem() is counted.
    QSignalSpy current(&tree, &QGroupTreeView::signalCurrentChanged);
    tree.setCurrentItem(c);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).toString(), c->strGuid);

    // Renamed in the record but not in the tree: found by id, not by name and id.
    b->strName = QStringLiteral("renamed");
    QVERIFY(tree.isExistItem(b));
    QVERIFY(!tree.removeItem(b));
    b->strName = QStringLiteral("B");
    // With the name put back both parts match again. Removing B takes its child C along, which
    // leaves A as the single row.
    QVERIFY(tree.removeItem(b));
    QVERIFY(!tree.isExistItem(c));
    QCOMPARE(tree.getRowCount(), 1);
}

void TestSetupViews::deviceTreeColumnsShareTheWidth()
{
    QSetupDeviceTreeView view(nullptr, 0, &m_container);
    QVERIFY(view.AddModel(QStringLiteral("all"), true));
    view.resize(1000, 400);
    // Called directly because the view is never shown, and Qt holds back the resize event of a
    // hidden widget.
    view.columnWidthResize();
    QList<int> widths;
    for (int column = 0; column < 5; ++column)
        widths << view.columnWidth(column);
    // The five widths add up to the full 1000.
    QCOMPARE(widths, (QList<int> {260, 200, 180, 160, 200}));
    // A name already in use is refused, whatever the second argument.
    QVERIFY(!view.AddModel(QStringLiteral("all"), false));
}

void TestSetupViews::contextMenuByKind_data()
{
    // The kind travels as an int, a type Qt's meta-type system knows, and is cast back in the
    // test. The flags are looked up by column name.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("maintenance");
    QTest::addColumn<bool>("account");
    QTest::addColumn<bool>("quickView");
    QTest::addColumn<bool>("upgrade");
    QTest::newRow("recorder") << int(PX_DEVICE_DOROZE_NVR) << true << true << false << true;
    QTest::newRow("IDIS recorder") << int(PX_DEVICE_IDIS) << true << true << false << false;
    QTest::newRow("3R recorder") << int(PX_DEVICE_3R_RECODER) << true << true << false << false;
    QTest::newRow("recorder camera") << int(PX_DEVICE_DOROZE_NVR_CAM) << false << false << true << true;
    QTest::newRow("RTSP camera") << int(PX_DEVICE_RTSP_CAMERA) << false << true << true << false;
    // This kind has every entry enabled, which is why contextMenuForSeveralRows() uses it.
    QTest::newRow("camera") << int(PX_DEVICE_DOROZE_CAMERA) << true << true << true << true;
}

void TestSetupViews::contextMenuByKind()
{
    QFETCH(int, kind);
    MenuOwner owner;
    // The view belongs to its parent, so `owner` deletes it when the test ends.
    auto *view = new QSetupDeviceTreeView(&owner, 0, &m_container);
    connect(view, &QSetupDeviceTreeView::signalPopupMenu, &owner, [&owner](int n) { owner.numbers << n; });
    QVERIFY(view->AddModel(QStringLiteral("all"), true));
    QVERIFY(!view->prepareContextMenu()); // nothing chosen: no menu

    const TySpDeviceInfo record = device(PX_DEVICE_TYPE(kind));
    view->insertItem(record, 0);
    // The menu depends on chosen rows, so the whole row is selected before it is prepared again.
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(view->prepareContextMenu());
    QTEST(view->menuAction(4)->isEnabled(), "maintenance");
    QTEST(view->menuAction(6)->isEnabled(), "account");
    QTEST(view->menuAction(7)->isEnabled(), "quickView");
    QTEST(view->menuAction(8)->isEnabled(), "upgrade");
    // These four don't depend on the kind.
    for (int number : {0, 1, 2, 10})
        QVERIFY(view->menuAction(number)->isEnabled());

    // Every entry reports its number, the submenu's included; separators have none.
    for (int number : {0, 1, 2, 6, 7, 8, 10, 11, 12, 13})
        view->menuAction(number)->trigger();
    // The list is the same for each data row, so the numbers arrive even from entries disabled for
    // that kind.
    QCOMPARE(owner.numbers, (QList<int> {0, 1, 2, 6, 7, 8, 10, 11, 12, 13}));
    QCOMPARE(view->maintenanceMenu()->title(), QStringLiteral("Maintenance"));
}

void TestSetupViews::contextMenuForSeveralRows()
{
    QSetupDeviceTreeView view(nullptr, 0, &m_container);
    QVERIFY(view.AddModel(QStringLiteral("all"), true));
    // A single row of this kind has every entry enabled, so whatever is disabled below comes from
    // the number of rows.
    const TySpDeviceInfo first = device(PX_DEVICE_DOROZE_CAMERA), second = device(PX_DEVICE_DOROZE_CAMERA);
    view.insertItem(first, 0);
    view.insertItem(second, 0);
    view.SelectAllCheckBox(true);
    QCOMPARE(view.selectedRowsToUser(false, true).size(), 2);
    QCOMPARE(view.getSelectIndexInfoEx(), second);
    QVERIFY(view.prepareContextMenu());
    // These need a single row, while 1, 2 and 4 further down accept several.
    for (int number : {0, 7, 10})
        QVERIFY(!view.menuAction(number)->isEnabled());
    for (int number : {1, 2, 4})
        QVERIFY(view.menuAction(number)->isEnabled());
}

void TestSetupViews::escapeClearsTheSelection()
{
    QSetupDeviceTreeView view(nullptr, 0, &m_container);
    QVERIFY(view.AddModel(QStringLiteral("all"), true));
    view.insertItem(device(PX_DEVICE_DOROZE_CAMERA), 0);
    view.show();
    view.selectionModel()->select(view.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(view.selectionModel()->hasSelection());
    QSignalSpy changed(&view, &QSetupDeviceTreeView::selectionHasChanged);
    // Only a release is sent, so the view has to act on the release of Escape and not on its
    // press.
    QTest::keyRelease(&view, Qt::Key_Escape);
    QVERIFY(!view.selectionModel()->hasSelection());
    // The number of signals is left open; only the last one's argument counts.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toBool(), true);
}

QTEST_MAIN(TestSetupViews)
#include "tst_setupviews.moc"
