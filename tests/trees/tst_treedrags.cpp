// The trees' drag and drop with a real X server: xdotool drags rows inside each tree and from the
// device tree onto a group, in edit mode, and the order and groups reach the database; a drag onto
// a drop target that reads rows as the display panels do carries the device; a drag from another
// process (pxdragsource, junk item addresses) onto each tree changes nothing.
#include "TreesTestHub.h"

#include "Sqlite3Query.h"
#include "XDrag.h"

#include "Config/FavoriteManager.h"
#include "Trees/DeviceTreeView.h"
#include "Trees/FavoriteTreeView.h"
#include "Trees/GroupTreeView.h"
#include "Widgets/PxDragData.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

using namespace UI;

namespace {

// Takes drops as a display panel does: the rows the drag reader returns, their kind and record.
class TileProbe : public QWidget
{
public:
    // A plain QWidget refuses drops, so without this none of the handlers below would be called.
    TileProbe() { setAcceptDrops(true); }
    QList<TySpDeviceInfo> devices;
    // Counts each drop, even one that carried no device, so a drop that never arrived can be told
    // from one that could not be read.
    int drops = 0;

protected:
    // Accepted without a look at the formats: unless the enter is accepted, Qt delivers neither
    // the moves nor the drop.
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        // Rows of another kind, such as groups, are skipped, but the drop that carried them still
        // counts.
        for (QStandardItem *item : readPxDragItems(event, kPxTreeDragFormat))
            if (item->data(kTreeKindRole).toInt() == TREE_DATA_DEVICE)
                devices << item->data(kTreeRecordRole).value<TySpDeviceInfo>();
        // The source is told of a copy whatever action it proposed, because a source that removes
        // its rows after a move would lose the device. It takes accept() here:
        // acceptProposedAction() would put the proposed action back.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        ++drops;
    }
};

// Searches the whole tree from its first row, a parent before its children, and returns the first
// exact match. Gives null when nothing matches, which includes an empty model.
QStandardItem *findRow(QStandardItemModel *model, const QString &text)
{
    const QModelIndexList found
        = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}

// The item belongs to the source model while the view shows the proxy, so its index is mapped
// before the view is asked for a rectangle. The item must not be null, and its row must be
// visible: a row under a collapsed parent has an empty rectangle and gives no usable point.
QPoint globalCentre(PxSideContentView *view, QStandardItem *item)
{
    return view->viewport()->mapToGlobal(view->visualRect(view->proxyModel()->mapFromSource(item->index())).center());
}

// Reads the source model, not the proxy, so it gives the stored order of the top-level rows;
// children such as channels are left out.
QStringList topTexts(QStandardItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->item(row)->text();
    return texts;
}

// Reads the database file from outside the program's own connection, so a change shows here only
// once it has been written. Result lines are joined by spaces and columns by a bar, as in "B|1 R|2
// A|7".
QString rows(const QString &query)
{
    return Sqlite3Query(TreesTest::databasePath(), query).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

// The tests share one window, one hub and one database, and each starts from what the earlier ones
// left. deviceOrderByDrag needs the devices still in the order of their creation, so a new test
// that moves devices belongs after it.
class tst_TreeDrags : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceOrderByDrag();
    void deviceDraggedOntoAGroupAndGroupMoved();
    void favoriteOrderByDrag();
    void dragOntoATileCarriesTheDevice();
    void otherProcessDropsChangeNothing();

private:
    TestContainer m_container;
    QGlobalConfig *m_hub = nullptr;
    // Owns the window and, through it, the trees and the tile; the raw pointers below are dangling
    // once it is reset.
    QScopedPointer<QWidget> m_window;
    PxDeviceTreeView *m_devices = nullptr;
    PxGroupTreeView *m_groups = nullptr;
    PxFavoriteTreeView *m_favorites = nullptr;
    TileProbe *m_tile = nullptr;
    TySpDeviceInfo m_a, m_b, m_recorder;
    TySpDeviceGroupInfo m_g1, m_g2;
};

void tst_TreeDrags::initTestCase()
{
    // xdotool moves the pointer of an X server, so on another platform, such as offscreen, no drag
    // would ever begin.
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    for (const char *tool : {"xdotool", "sqlite3"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    QString error;
    QVERIFY2(TreesTest::setUpHub(m_container, &error), qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();

    m_a = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("A"));
    m_b = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("B"));
    m_recorder = TreesTest::makeRecorder(PX_DEVICE_DOROZE_NVR, PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("R"), 4);
    // The devices come before the groups because G2's device list is built from A's index. The
    // order A, B, R is the one deviceOrderByDrag expects at its start.
    for (TySpDeviceInfo *device : {&m_a, &m_b, &m_recorder})
        QVERIFY(m_hub->CreateDevice(*device, true, false));
    m_g1 = TySpDeviceGroupInfo(new _DEVICE_GROUP_INFO);
    m_g1->strName = QStringLiteral("G1");
    m_g1->nSequence = 1;
    QVERIFY(m_hub->CreateDeviceGroup(m_g1, true));
    m_g2 = TySpDeviceGroupInfo(new _DEVICE_GROUP_INFO);
    m_g2->strName = QStringLiteral("G2");
    // G2 starts inside G1, so G1 has to be created first for its index to be known. A later test
    // drags G2 out to the top level.
    m_g2->nParentIndex = m_g1->nIndex;
    m_g2->nSequence = 2;
    m_g2->strDeviceList = QString::number(m_a->GetDeviceIndex());
    QVERIFY(m_hub->CreateDeviceGroup(m_g2, true));
    QFavoriteManager *codec = m_hub->GetFavoriteMgr();
    for (const char *name : {"F1", "F2", "F3"}) {
        TySpFavoriteInfo favorite(new tagFavoriteStruct);
        favorite->favorite_name = QString::fromLatin1(name);
        favorite->type = QStringLiteral("All");
        favorite->login_id = m_hub->Get_LoginUser();
        // The XML is made from the fields filled so far, so name, type and login have to be set
        // before this line.
        favorite->favorite_xml = codec->ConvertFavoriteStruct(*favorite);
        QVERIFY(m_hub->CreateFavorite(favorite, true));
    }
    // Every row can be dragged: the poller's pass said connected.
    for (const TySpDeviceInfo &device : m_hub->GetAllDevice(true))
        device->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    // Set on the class and not on one view, so it holds for the three trees until cleanupTestCase
    // passes an empty hook. Every message is answered with true.
    PxSideContentView::setMessageHook([](int, const QString &) { return true; });

    m_window.reset(new QWidget);
    m_window->setWindowTitle(QStringLiteral("treedrags"));
    auto *layout = new QHBoxLayout(m_window.data());
    m_devices = new PxDeviceTreeView(m_window.data(), &m_container, true);
    m_groups = new PxGroupTreeView(m_window.data(), &m_container);
    m_favorites = new PxFavoriteTreeView(m_window.data(), &m_container);
    // Created without a parent; adding it to the layout below makes the window its parent and
    // owner.
    m_tile = new TileProbe;
    // The tile has no size hint of its own, so without a minimum the trees could squeeze it to
    // nothing and leave no target for the drag.
    m_tile->setMinimumSize(160, 160);
    for (QWidget *widget : {static_cast<QWidget *>(m_devices), static_cast<QWidget *>(m_groups),
                            static_cast<QWidget *>(m_favorites), static_cast<QWidget *>(m_tile)})
        layout->addWidget(widget);
    for (PxSideContentView *view :
         {static_cast<PxSideContentView *>(m_devices), static_cast<PxSideContentView *>(m_groups),
          static_cast<PxSideContentView *>(m_favorites)})
        view->slotlEditBtnSelChange(true);
    m_window->setGeometry(100, 100, 900, 400);
    m_window->show();
    // Global positions are only right once the window is on screen; the extra wait below gives its
    // placement and layout time to settle before a point is computed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
    QTest::qWait(300);
    // G2 lies under G1 and needs an expanded parent, or globalCentre would have no rectangle for
    // it.
    m_groups->expandAll();
}

void tst_TreeDrags::cleanupTestCase()
{
    PxSideContentView::setMessageHook({});
    // The trees hold a pointer to m_container, so they are destroyed here while it and the
    // application still exist.
    m_window.reset();
}

void tst_TreeDrags::deviceOrderByDrag()
{
    QCOMPARE(topTexts(m_devices->GetModel()), QStringList({"A", "B", "R"}));
    QStandardItem *a = findRow(m_devices->GetModel(), QStringLiteral("A"));
    QStandardItem *r = findRow(m_devices->GetModel(), QStringLiteral("R"));
    // Returns when the mouse actions are done, while the tree may still be handling the drop; the
    // checks that follow therefore retry.
    QVERIFY(XDrag::drag(globalCentre(m_devices, a), globalCentre(m_devices, r)));
    // A lands just below R, R's channels stay with it, and nothing was removed after the drag.
    QTRY_COMPARE(topTexts(m_devices->GetModel()), QStringList({"B", "R", "A"}));
    QCOMPARE(findRow(m_devices->GetModel(), QStringLiteral("R"))->rowCount(), 4);
    // The sequence also counts the channel rows, which the query leaves out by their parent: B is
    // 1, R is 2, R's four channels take 3 to 6, and A comes out at 7.
    QTRY_COMPARE(rows(QStringLiteral("SELECT device_name, sequence FROM tbl_devices WHERE parent_device_index = 0 "
                                     "ORDER BY sequence;")),
                 QStringLiteral("B|1 R|2 A|7"));
}

void tst_TreeDrags::deviceDraggedOntoAGroupAndGroupMoved()
{
    QStandardItem *b = findRow(m_devices->GetModel(), QStringLiteral("B"));
    QStandardItem *g1 = findRow(m_groups->GetModel(), QStringLiteral("G1"));
    QVERIFY(XDrag::drag(globalCentre(m_devices, b), globalCentre(m_groups, g1)));
    // G1 was created without a device list, so after the drop its list is B's index alone.
    QTRY_COMPARE(rows(QStringLiteral("SELECT device_list FROM tbl_device_groups WHERE device_group_name = 'G1';")),
                 QString::number(m_b->GetDeviceIndex()));
    // B stays in the device tree and ends G1 in the group tree.
    QVERIFY(findRow(m_devices->GetModel(), QStringLiteral("B")));
    // Looked up again, since the drop may have rebuilt the group tree's items and the earlier
    // pointer could be stale.
    g1 = findRow(m_groups->GetModel(), QStringLiteral("G1"));
    QCOMPARE(g1->child(g1->rowCount() - 1)->text(), QStringLiteral("B"));

    // G2 to the empty area below the rows: a top-level group.
    QStandardItem *g2 = findRow(m_groups->GetModel(), QStringLiteral("G2"));
    // Ten pixels above the bottom edge; the tree has only a handful of rows, so this point lies
    // below the last one.
    const QPoint empty = m_groups->viewport()->mapToGlobal(QPoint(30, m_groups->viewport()->height() - 10));
    QVERIFY(XDrag::drag(globalCentre(m_groups, g2), empty));
    // Parent 0 marks a top-level group. G2 had G1's index there before; its sequence stays 2, as
    // only its level changes.
    QTRY_COMPARE(rows(QStringLiteral("SELECT device_group_name, parent_device_group_index, sequence FROM "
                                     "tbl_device_groups ORDER BY sequence;")),
                 QStringLiteral("G1|0|1 G2|0|2"));
    QCOMPARE(topTexts(m_groups->GetModel()), QStringList({"G1", "G2"}));
}

void tst_TreeDrags::favoriteOrderByDrag()
{
    QCOMPARE(topTexts(m_favorites->GetModel()), QStringList({"F1", "F2", "F3"}));
    QVERIFY(XDrag::drag(globalCentre(m_favorites, findRow(m_favorites->GetModel(), QStringLiteral("F1"))),
                        globalCentre(m_favorites, findRow(m_favorites->GetModel(), QStringLiteral("F3")))));
    QTRY_COMPARE(topTexts(m_favorites->GetModel()), QStringList({"F2", "F3", "F1"}));
    // The inner query sorts first, so the names are joined in sequence order into a single line.
    QTRY_COMPARE(rows(QStringLiteral("SELECT group_concat(favorite_name) FROM (SELECT favorite_name FROM "
                                     "tbl_favorites ORDER BY sequence);")),
                 QStringLiteral("F2,F3,F1"));
}

void tst_TreeDrags::dragOntoATileCarriesTheDevice()
{
    const int before = m_devices->GetModel()->rowCount();
    QVERIFY(XDrag::drag(globalCentre(m_devices, findRow(m_devices->GetModel(), QStringLiteral("B"))),
                        m_tile->mapToGlobal(m_tile->rect().center())));
    // The probe raises its count last, after the devices were collected, so the list is complete
    // once this holds.
    QTRY_COMPARE(m_tile->drops, 1);
    QCOMPARE(m_tile->devices, QList<TySpDeviceInfo>({m_b}));
    // An unchanged row count shows that the drag copied B and did not move it out of the tree.
    QCOMPARE(m_devices->GetModel()->rowCount(), before);
}

void tst_TreeDrags::otherProcessDropsChangeNothing()
{
    // Both the stored rows and the visible order are kept, since a junk drop could disturb one
    // without the other.
    const QString devices = rows(QStringLiteral("SELECT device_name, sequence FROM tbl_devices ORDER BY sequence;"));
    const QString groups = rows(QStringLiteral("SELECT * FROM tbl_device_groups ORDER BY sequence;"));
    const QString favorites = rows(QStringLiteral("SELECT favorite_name, sequence FROM tbl_favorites;"));
    const QStringList deviceRows = topTexts(m_devices->GetModel());
    const QStringList groupRows = topTexts(m_groups->GetModel());
    const QStringList favoriteRows = topTexts(m_favorites->GetModel());

    QProcess source;
    // Error output goes to the test's own log, while standard output stays readable here for the
    // lines the source reports.
    source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    source.start(QStringLiteral(TEST_BIN_DIR "/pxdragsource"), {"200", "560"});
    QVERIFY2(source.waitForStarted(5000), qPrintable(source.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(source.canReadLine(), 10000);
    // The ready line has three fields; the last two are the global x and y at which the drag has
    // to start.
    const QList<QByteArray> ready = source.readLine().trimmed().split(' ');
    QCOMPARE(ready.size(), 3);
    const QPoint from(ready.at(1).toInt(), ready.at(2).toInt());
    for (PxSideContentView *view :
         {static_cast<PxSideContentView *>(m_devices), static_cast<PxSideContentView *>(m_groups),
          static_cast<PxSideContentView *>(m_favorites)}) {
        // Onto the first row and onto the empty area.
        for (const QPoint &at :
             {view->visualRect(view->model()->index(0, 0)).center(), QPoint(30, view->viewport()->height() - 10)}) {
            QVERIFY(XDrag::run(XDrag::dragArgs(from, view->viewport()->mapToGlobal(at))));
            // The retry keeps this process's event loop running, so the trees can answer the drag
            // while the source waits for its end.
            QTRY_VERIFY_WITH_TIMEOUT(source.canReadLine(), 15000); // "dragged": the drag ended
            // The line has to be consumed, or the next round would take it for the end of its own
            // drag.
            source.readLine();
            // Gives work the drop may have queued time to run before the state is judged.
            QTest::qWait(200);
            // The source must survive each drop, as it serves the next one too; the view's name in
            // the message tells which tree was the target.
            QVERIFY2(source.state() == QProcess::Running, qPrintable(view->objectName()));
        }
    }
    QCOMPARE(topTexts(m_devices->GetModel()), deviceRows);
    QCOMPARE(topTexts(m_groups->GetModel()), groupRows);
    QCOMPARE(topTexts(m_favorites->GetModel()), favoriteRows);
    QCOMPARE(rows(QStringLiteral("SELECT device_name, sequence FROM tbl_devices ORDER BY sequence;")), devices);
    QCOMPARE(rows(QStringLiteral("SELECT * FROM tbl_device_groups ORDER BY sequence;")), groups);
    QCOMPARE(rows(QStringLiteral("SELECT favorite_name, sequence FROM tbl_favorites;")), favorites);
    source.terminate();
    // Asked to end first and killed only after five seconds. When a check above fails, this is not
    // reached and the QProcess destructor kills the source.
    if (!source.waitForFinished(5000))
        source.kill();
}

int main(int argc, char *argv[])
{
    return TreesTest::run<tst_TreeDrags>(argc, argv, "tst_treedrags");
}

#include "tst_treedrags.moc"
