// Real drags under an X server of the test's own: xdotool presses, moves in steps and releases.
#include "Widgets/PxDragData.h"
#include "Widgets/PxTableView.h"
#include "Widgets/PxTreeView.h"

#include "XDrag.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <functional>

using namespace UI;

namespace {

// Accepts every drop and records what arrived and what the reader makes of it.
class DropProbe : public QWidget
{
public:
    DropProbe()
    {
        // Widgets refuse drops by default, and without this no drag event would reach the probe.
        setAcceptDrops(true);
        setMinimumSize(150, 200);
    }

    // Runs after the raw bytes are copied and before the items are read, so a test can change a
    // model while a drop is being handled.
    std::function<void()> beforeRead;
    int drops = 0;
    bool hadSource = false;
    // Null when the drag comes from another process, as Qt knows the source object only within its
    // own.
    QObject *source = nullptr;
    QStringList formats;
    QByteArray treeBytes, tableBytes;
    // Borrowed pointers: the items belong to the models and are valid only while their rows exist.
    QList<QStandardItem *> treeItems, tableItems;

protected:
    // The enter event has to be accepted, or Qt sends neither moves nor the drop.
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        source = event->source();
        hadSource = source != nullptr;
        formats = event->mimeData()->formats();
        treeBytes = event->mimeData()->data(kPxTreeDragFormat);
        tableBytes = event->mimeData()->data(kPxTableDragFormat);
        if (beforeRead)
            beforeRead();
        // Both readers run on every drop, so a test can also check that the format which was not
        // dragged yields nothing.
        treeItems = readPxDragItems(event, kPxTreeDragFormat);
        tableItems = readPxDragItems(event, kPxTableDragFormat);
        event->acceptProposedAction();
        // Counted last, once every field is filled, because the tests wait for this number before
        // they read the rest.
        ++drops;
    }
};

// Press at `from`, move to `to` in steps, release.
void drag(QPoint from, QPoint to)
{
    // The mouse is driven from another process because a Qt drag runs its own event loop until the
    // release. This returns as soon as xdotool has started, so callers have to wait for the drop
    // themselves.
    QProcess *xdotool = XDrag::start(XDrag::dragArgs(from, to));
    QVERIFY2(xdotool->waitForStarted(5000), "xdotool did not start");
}

QPoint centreOf(QAbstractItemView *view, const QModelIndex &index)
{
    // visualRect() is in viewport coordinates; mapping from the view itself would be off by the
    // frame and the header.
    return view->viewport()->mapToGlobal(view->visualRect(index).center());
}

// Counts rows at every depth with a stack in place of recursion. The tree built here gives 6: two
// top rows and four cameras. The invisible root itself is not counted.
int totalRows(const QStandardItemModel &model)
{
    int rows = 0;
    QList<QStandardItem *> stack {model.invisibleRootItem()};
    while (!stack.isEmpty()) {
        QStandardItem *item = stack.takeLast();
        rows += item->rowCount();
        for (int r = 0; r < item->rowCount(); ++r)
            stack << item->child(r);
    }
    return rows;
}

} // namespace

class TestPxDrag : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void threeTreeRowsInProcess();
    void tableRowOfThreeColumns();
    void rowDeletedDuringDragIsNotReturned();
    void otherProcessDropIsRefused();

private:
    void buildWindow();

    // Owns everything below it: the models are its children and the layout makes the views its
    // children too. The raw pointers are therefore valid only from init() to cleanup().
    QScopedPointer<QWidget> m_window;
    QPxTreeItemModel *m_treeModel = nullptr;
    QPxTreeView *m_tree = nullptr;
    QPxTableViewItemModel *m_tableModel = nullptr;
    QPxTableView *m_table = nullptr;
    DropProbe *m_probe = nullptr;
    QStandardItemModel *m_controlModel = nullptr;
    QTreeView *m_control = nullptr;
};

void TestPxDrag::initTestCase()
{
    // xdotool talks to an X server, so on another platform plugin its mouse events would never
    // reach the window.
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QProcess version;
    version.start(QStringLiteral("xdotool"), {"version"});
    // Checked once up front; otherwise each test would fail only after its drag had timed out.
    QVERIFY2(version.waitForFinished(10000) && version.exitCode() == 0, "xdotool is missing");
}

void TestPxDrag::init()
{
    // Each test gets a new window, so drop counts, selections and removed rows do not carry over.
    buildWindow();
}

void TestPxDrag::cleanup()
{
    m_window.reset();
    // Let the X server forget the window before the next one maps.
    QTest::qWait(100);
}

void TestPxDrag::buildWindow()
{
    m_window.reset(new QWidget);
    m_window->setWindowTitle(QStringLiteral("pxdrag"));
    auto *layout = new QHBoxLayout(m_window.data());
    m_treeModel = new QPxTreeItemModel(m_window.data());
    auto *site = new QStandardItem(QStringLiteral("Site"));
    for (const char *name : {"cam 1", "cam 2", "cam 3", "cam 4"})
        site->appendRow(new QStandardItem(QString::fromLatin1(name)));
    m_treeModel->appendRow(site);
    m_treeModel->appendRow(new QStandardItem(QStringLiteral("Office")));
    m_tree = new QPxTreeView;
    m_tree->setModel(m_treeModel);
    // Rows under a collapsed parent have no visible rectangle, so there would be no point to start
    // a drag from.
    m_tree->expandAll();
    layout->addWidget(m_tree);

    m_tableModel = new QPxTableViewItemModel(m_window.data());
    for (int r = 0; r < 3; ++r)
        m_tableModel->appendRow(
            {new QStandardItem(QStringLiteral("row %1").arg(r)), new QStandardItem("b"), new QStandardItem("c")});
    m_table = new QPxTableView;
    m_table->setModel(m_tableModel);
    layout->addWidget(m_table);

    m_probe = new DropProbe;
    layout->addWidget(m_probe);

    // A plain view that takes Qt's standard item list: shows that the other process's drag does
    // carry rows that a view would add.
    m_controlModel = new QStandardItemModel(m_window.data());
    m_controlModel->appendRow(new QStandardItem(QStringLiteral("control")));
    m_control = new QTreeView;
    // An item view neither starts drags nor takes drops in its default mode.
    m_control->setDragDropMode(QAbstractItemView::DragDrop);
    m_control->setModel(m_controlModel);
    layout->addWidget(m_control);

    m_window->move(20, 20);
    m_window->resize(900, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
    QTest::qWait(300); // openbox may still place the frame
}

void TestPxDrag::threeTreeRowsInProcess()
{
    const QModelIndex site = m_treeModel->index(0, 0);
    const QModelIndexList rows {m_treeModel->index(0, 0, site), m_treeModel->index(1, 0, site),
                                m_treeModel->index(2, 0, site)};
    // Select without Clear adds each row to the selection; otherwise only the last one would
    // remain.
    for (const QModelIndex &i : rows)
        m_tree->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The press falls on one of the selected rows, and all three have to travel with it.
    drag(centreOf(m_tree, rows.at(1)), m_probe->mapToGlobal(m_probe->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->drops, 1, 15000);
    QVERIFY(m_probe->hadSource);
    // The source is the view, not its viewport, although the mouse press goes to the viewport.
    QCOMPARE(m_probe->source, static_cast<QObject *>(m_tree));
    // The data starts with a 4-byte big-endian count, here 3; the other 24 bytes leave 8 for each
    // entry.
    QCOMPARE(m_probe->treeBytes.size(), 28);
    QCOMPARE(m_probe->treeBytes.left(4), QByteArray::fromHex("00000003"));
    QSet<QString> texts;
    for (QStandardItem *item : m_probe->treeItems)
        texts << item->text();
    // Compared as sets, so the order of the items in the drag does not matter.
    QCOMPARE(texts, (QSet<QString> {"cam 1", "cam 2", "cam 3"}));
}

void TestPxDrag::tableRowOfThreeColumns()
{
    m_table->selectRow(1);
    drag(centreOf(m_table, m_tableModel->index(1, 0)), m_probe->mapToGlobal(m_probe->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->drops, 1, 15000);
    QCOMPARE(m_probe->source, static_cast<QObject *>(m_table));
    QCOMPARE(m_probe->tableBytes.size(), 28);
    // The entries are cells, not rows: one row with three columns gives a count of 3 and, as with
    // three tree rows, 28 bytes.
    QCOMPARE(qFromBigEndian<qint32>(m_probe->tableBytes.constData()), 3);
    QCOMPARE(m_probe->tableItems.size(), 3);
    for (QStandardItem *item : m_probe->tableItems)
        QCOMPARE(item->row(), 1);
}

void TestPxDrag::rowDeletedDuringDragIsNotReturned()
{
    const QModelIndex site = m_treeModel->index(0, 0);
    for (int r : {0, 1, 2})
        m_tree->selectionModel()->select(m_treeModel->index(r, 0, site),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Removes the row after the drag data has been written, so the data still names an item that
    // no longer exists.
    m_probe->beforeRead = [this] { m_treeModel->item(0)->removeRow(1); }; // "cam 2"
    drag(centreOf(m_tree, m_treeModel->index(0, 0, site)), m_probe->mapToGlobal(m_probe->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->drops, 1, 15000);
    // The data still has its full size of three entries, so the missing item was left out by the
    // reader and not by the drag.
    QCOMPARE(m_probe->treeBytes.size(), 28);
    QSet<QString> texts;
    for (QStandardItem *item : m_probe->treeItems)
        texts << item->text();
    QCOMPARE(texts, (QSet<QString> {"cam 1", "cam 3"}));
}

void TestPxDrag::otherProcessDropIsRefused()
{
    // A separate program is needed because a drag started here would always have a source object.
    QProcess source;
    source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    source.start(QStringLiteral(TEST_BIN_DIR "/pxdragsource"), {"200", "500"});
    QVERIFY2(source.waitForStarted(5000), qPrintable(source.errorString()));
    QPoint from;
    QTRY_VERIFY_WITH_TIMEOUT(source.canReadLine(), 10000);
    // The first line is a word followed by the x and y of the point where the drag has to start.
    const QList<QByteArray> ready = source.readLine().trimmed().split(' ');
    QCOMPARE(ready.size(), 3);
    from = QPoint(ready.at(1).toInt(), ready.at(2).toInt());

    struct Target
    {
        const char *name;
        QWidget *widget;
    };
    // Counted before the drags, so the checks at the end can show that neither model gained or
    // lost a row.
    const int treeRows = totalRows(*m_treeModel);
    const int tableRows = m_tableModel->rowCount();
    const QList<Target> targets {{"probe", m_probe},
                                 {"tree", m_tree->viewport()},
                                 {"table", m_table->viewport()},
                                 {"control", m_control->viewport()}};
    for (const Target &target : targets) {
        // Near the lower edge, below the few rows: a drop on an item would add the row as its
        // child, and the rowCount() check on the control model sees only top-level rows.
        drag(from, target.widget->mapToGlobal(QPoint(target.widget->width() / 2, target.widget->height() - 10)));
        // The next drag must not start before this one has ended, as both use the same mouse
        // pointer.
        QTRY_VERIFY_WITH_TIMEOUT(source.canReadLine(), 15000); // "dragged": the drag ended
        source.readLine();
        QTest::qWait(200);
        // The source has to survive each drop; the target's name in the message tells which one
        // ended it.
        QVERIFY2(source.state() == QProcess::Running, target.name);
    }

    // XDND carried the private format to this process, without a source widget.
    QCOMPARE(m_probe->drops, 1);
    QVERIFY(!m_probe->hadSource);
    QVERIFY(m_probe->formats.contains(kPxTreeDragFormat));
    // The data arrived in full, the same 28 bytes as for three rows dragged in this process. The
    // empty lists below therefore come from the reader's refusal and not from lost data.
    QCOMPARE(m_probe->treeBytes.size(), 28);
    QVERIFY(m_probe->treeItems.isEmpty());
    QVERIFY(m_probe->tableItems.isEmpty());
    // The bases changed nothing; the plain view took the other process's row.
    QCOMPARE(totalRows(*m_treeModel), treeRows);
    QCOMPARE(m_tableModel->rowCount(), tableRows);
    // One row from buildWindow plus the dropped one. This proves that the drags really delivered
    // something, so the unchanged counts above are refusals.
    QCOMPARE(m_controlModel->rowCount(), 2);

    // Asked to quit first and killed only if it has not ended within 5 seconds, so no process is
    // left behind.
    source.terminate();
    if (!source.waitForFinished(5000))
        source.kill();
}

QTEST_MAIN(TestPxDrag)
#include "tst_pxdrag.moc"
