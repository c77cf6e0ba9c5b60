/*
 * Covers the tree and table views, their models and proxies, the drag data they produce and their
 * header widgets. A case builds a small item model, puts a proxy or a view on it where filtering,
 * selection or painting matters, and reads the result back through the model, a signal spy or a
 * grabbed image. Drag cases get their bytes from mimeData or from dragBytes and pass them to
 * readPxDragItems, which turns the addresses back into items. The cases share no fixture: each
 * builds the objects it needs.
 */
#include "Widgets/PxDragData.h"
#include "Widgets/PxTableView.h"
#include "Widgets/PxTreeView.h"
#include "Widgets/PxViewHeader.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

using namespace UI;

namespace {

// group "Site" > device "Recorder" > channels "cam 1", "cam 2"; group "Office" > device "Door".
void fillTree(QStandardItemModel &model)
{
    // appendRow hands each item to its new parent, so the model ends up owning the whole tree and
    // frees it.
    auto *site = new QStandardItem(QStringLiteral("Site"));
    auto *recorder = new QStandardItem(QStringLiteral("Recorder"));
    recorder->appendRow(new QStandardItem(QStringLiteral("cam 1")));
    recorder->appendRow(new QStandardItem(QStringLiteral("cam 2")));
    site->appendRow(recorder);
    auto *office = new QStandardItem(QStringLiteral("Office"));
    office->appendRow(new QStandardItem(QStringLiteral("Door")));
    model.appendRow(site);
    model.appendRow(office);
}

// Builds a drag payload by hand: a big-endian 32-bit count, then each address in the machine's own
// byte order. The count is passed apart from the list so that a case can make the two disagree.
QByteArray dragBytes(int count, const QVector<quintptr> &addresses)
{
    // The four bytes must exist before qToBigEndian writes the count into them.
    QByteArray bytes(4, '\0');
    qToBigEndian<qint32>(count, bytes.data());
    for (quintptr a : addresses)
        bytes.append(reinterpret_cast<const char *>(&a), sizeof(a));
    return bytes;
}

// Fills the inherited m_pViewHeader from the subclass and lets the test read it back.
class HeaderedTree : public QPxTreeView
{
public:
    HeaderedTree() { m_pViewHeader = new QPxViewHeader(this); }
    QPxViewHeader *viewHeader() const { return m_pViewHeader; }
};

} // namespace

// Qt Test runs each private slot as a case. A slot ending in _data fills the table for the slot of
// the same name without the suffix, which then runs once per row.
class TestPxViews : public QObject
{
    Q_OBJECT
private slots:
    void treeDragDataOfThreeRows();
    void tableRowOfThreeColumnsCountsThree();
    void emptyIndexListGivesNoData();
    void filterKeepsGroupForChannelTwoLevelsDown();
    void emptyFilterShowsEveryRow();
    void searchTextIsLiteral_data();
    void searchTextIsLiteral();
    void tableSearchTextIsLiteral();
    void decreaseCountStopsAtZero();
    void readerRefuses_data();
    void readerRefuses();
    void readerRefusesDropWithoutSource();
    void readerSkipsDeletedRow();
    void modelDepth();
    void columnsScaleToWidth();
    void selectedIndexesOfColumn();
    void headerSizeHint();
    void headerSeparationLines();
    void pressFlagToggles();
    void viewHeaderSitsAboveTheRows();
    void tableRowsAreaStaysTransparent();
};

// The selection is made on proxy indexes, yet the payload must carry the addresses of the source
// model's items, because the reader is given the source model.
void TestPxViews::treeDragDataOfThreeRows()
{
    // Model, proxy and view are declared in this order so that they are destroyed in reverse, the
    // view first and the model it shows last.
    QPxTreeItemModel model;
    fillTree(model);
    QPxTreeItemProxyModel proxy;
    proxy.setSourceModel(&model);
    QPxTreeView view;
    view.setModel(&proxy);
    view.expandAll();
    const QModelIndex site = proxy.index(0, 0);
    const QModelIndex recorder = proxy.index(0, 0, site);
    const QModelIndex cam2 = proxy.index(1, 0, recorder);
    // Rows selects every column of a row. This tree has one column, so three rows give three
    // indexes.
    for (const QModelIndex &i : {site, recorder, cam2})
        view.selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(view.selectedIndexes().size(), 3);

    QScopedPointer<QMimeData> mime(proxy.mimeData(view.selectedIndexes()));
    QVERIFY(mime);
    // The stock format of QStandardItemModel must stay in the data next to the private one.
    QVERIFY(mime->hasFormat(QStringLiteral("application/x-qstandarditemmodeldatalist")));
    const QByteArray bytes = mime->data(QStringLiteral("QPxTreeItemModel/data"));
    // 4 bytes of count and three addresses of 8 bytes make 28, so this figure holds for a 64-bit
    // build.
    QCOMPARE(bytes.size(), 28);
    QCOMPARE(bytes.left(4), QByteArray::fromHex("00000003"));
    QVERIFY(model.mimeTypes().contains(QStringLiteral("QPxTreeItemModel/data")));

    const QList<QStandardItem *> items = readPxDragItems(mime.data(), kPxTreeDragFormat, &model);
    // Compared as a set, so the case does not depend on the order in which the selection lists its
    // indexes.
    QSet<QString> texts;
    for (QStandardItem *item : items)
        texts << item->text();
    QCOMPARE(texts, (QSet<QString> {"Site", "Recorder", "cam 2"}));
    // Against another model the same addresses name nothing.
    QPxTreeItemModel other;
    // The same texts are put in on purpose: a reader that matched by content would find items
    // here, one that matches by address finds none.
    fillTree(other);
    QVERIFY(readPxDragItems(mime.data(), kPxTreeDragFormat, &other).isEmpty());
}

// One selected row puts one address per column in the payload, so a row of three columns counts 3
// and not 1: 4 + 3 * 8 = 28 bytes.
void TestPxViews::tableRowOfThreeColumnsCountsThree()
{
    QPxTableViewItemModel model;
    for (int r = 0; r < 2; ++r)
        model.appendRow({new QStandardItem("a"), new QStandardItem("b"), new QStandardItem("c")});
    QPxTableView view;
    view.setModel(&model);
    // Row 1, not row 0, so that a row number left at its default would show in the checks below.
    view.selectRow(1);
    QScopedPointer<QMimeData> mime(model.mimeData(view.selectedIndexes()));
    const QByteArray bytes = mime->data(QStringLiteral("QPxTableViewItemModel/data"));
    QCOMPARE(bytes.size(), 28);
    QCOMPARE(qFromBigEndian<qint32>(bytes.constData()), 3);
    const QList<QStandardItem *> items = readPxDragItems(mime.data(), kPxTableDragFormat, &model);
    QCOMPARE(items.size(), 3);
    for (QStandardItem *item : items)
        QCOMPARE(item->row(), 1);
    // The invalid index stands for the model's root, which a view uses for its empty area: it must
    // take drops but cannot itself be dragged.
    QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    QVERIFY(!(model.flags(QModelIndex()) & Qt::ItemIsDragEnabled));
}

// With no indexes the answer must be a null pointer, not an empty QMimeData. QAbstractItemView
// starts no drag when it gets null.
void TestPxViews::emptyIndexListGivesNoData()
{
    QPxTreeItemModel tree;
    QPxTableViewItemModel table;
    QVERIFY(!tree.mimeData({}));
    QVERIFY(!table.mimeData({}));
}

// "cam" matches only the two channels. Site has to stay because of what lies two levels below it,
// while Office has no match underneath and goes, which leaves one top-level row.
void TestPxViews::filterKeepsGroupForChannelTwoLevelsDown()
{
    QPxTreeItemModel model;
    fillTree(model);
    QPxTreeItemProxyModel proxy;
    proxy.setSourceModel(&model);
    QPxTreeView view;
    view.setModel(&proxy);
    // The spy must exist before the search, or the signals sent during it would be missed.
    QSignalSpy expand(&proxy, &QPxTreeItemProxyModel::signalExpandIndex);
    view.slotKeyboardSearch(QStringLiteral("cam"));
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("Site"));
    // A lower bound, since only the first two signals are checked and more may follow.
    QVERIFY(expand.size() >= 2);
    // The signal carries indexes of the source model, so the expected ones are taken from model
    // and not from proxy.
    const QModelIndex recorder = model.index(0, 0, model.index(0, 0));
    // The inner parent comes first: Recorder, right above the match, then Site.
    QCOMPARE(expand.at(0).at(0).toModelIndex(), recorder);
    QCOMPARE(expand.at(0).at(1).toBool(), true);
    QCOMPARE(expand.at(1).at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(expand.at(1).at(1).toBool(), true);
}

void TestPxViews::emptyFilterShowsEveryRow()
{
    QPxTreeItemModel model;
    fillTree(model);
    QPxTreeItemProxyModel proxy;
    proxy.setSourceModel(&model);
    QPxTreeView view;
    view.setModel(&proxy);
    // Narrowing to one row first proves that the later count of 2 comes from lifting the filter,
    // not from a filter that never worked. The lower case text also has to find "Door".
    view.slotKeyboardSearch(QStringLiteral("door"));
    QCOMPARE(proxy.rowCount(), 1);
    view.slotKeyboardSearch(QString());
    QCOMPARE(proxy.rowCount(), 2);
}

// Each row pairs the typed text with the names that stay visible out of "cam.1", "camX1" and
// "lobby (east)". The last row shows that case is still ignored.
void TestPxViews::searchTextIsLiteral_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("dot") << "cam.1" << QStringList {"cam.1"};
    QTest::newRow("open parenthesis") << "lobby (" << QStringList {"lobby (east)"};
    QTest::newRow("case") << "CAMX" << QStringList {"camX1"};
}

// Names are searched as typed: a dot matched any character and an open parenthesis made the
// pattern invalid, hiding every row.
void TestPxViews::searchTextIsLiteral()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    QPxTreeItemModel model;
    for (const char *name : {"cam.1", "camX1", "lobby (east)"})
        model.appendRow(new QStandardItem(QString::fromLatin1(name)));
    QPxTreeItemProxyModel proxy;
    proxy.setSourceModel(&model);
    QPxTreeView view;
    view.setModel(&proxy);
    view.slotKeyboardSearch(search);
    QStringList rows;
    for (int r = 0; r < proxy.rowCount(); ++r)
        rows << proxy.index(r, 0).data().toString();
    QCOMPARE(rows, shown);
}

void TestPxViews::tableSearchTextIsLiteral()
{
    QPxTableViewItemModel model;
    for (const char *name : {"cam.1", "camX1"})
        model.appendRow(new QStandardItem(QString::fromLatin1(name)));
    QPxTableViewItemProxyModel proxy;
    proxy.setSourceModel(&model);
    QPxTableView view;
    view.setModel(&proxy);
    // The slot is called by its name, so a renamed slot or a changed argument type makes
    // invokeMethod return false instead of breaking the build. In the same thread the call is
    // direct, and the filter is set when it returns.
    QVERIFY(QMetaObject::invokeMethod(&view, "slotKeyboardSearch", Q_ARG(QString, QStringLiteral("cam.1"))));
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("cam.1"));
}

// A delete the counter never saw showed "-1 records".
void TestPxViews::decreaseCountStopsAtZero()
{
    QPxTreeItemModel model;
    QSignalSpy spy(&model, &QPxTreeItemModel::signalCountChange);
    model.SetCount(1);
    model.DecreaseCount();
    model.DecreaseCount();
    QCOMPARE(model.GetCount(), 0);
    QCOMPARE(spy.last().at(0).toInt(), 0);
    // The count went 1, 0, 0. Reaching 1 again shows that the stored value stopped at zero, not
    // just the number sent with the signal: a hidden -1 would come back as 0.
    model.IncreaseCount();
    QCOMPARE(spy.last().at(0).toInt(), 1);
}

// Payloads that must give no items, plus one mixed row. The count has to match the bytes behind it
// exactly, neither more nor fewer addresses.
void TestPxViews::readerRefuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("short count") << QByteArray::fromHex("000001") << 0;
    // Claims two addresses but carries one: with 8-byte addresses that is 12 bytes where 4 + 2 * 8
    // = 20 are due.
    QTest::newRow("count larger than data") << dragBytes(2, {quintptr(0x1000)}) << 0;
    QTest::newRow("count smaller than data") << dragBytes(1, {quintptr(0x1000), quintptr(0x2000)}) << 0;
    // The bytes are ff ff ff ff, which would be 4294967295 if read as unsigned.
    QTest::newRow("negative count") << dragBytes(-1, {}) << 0;
    // The length is right here, but neither address belongs to an item of the model. A reader that
    // followed them instead of looking them up would touch foreign memory.
    QTest::newRow("junk addresses") << dragBytes(2, {quintptr(0xdeadbeef), quintptr(0x10)}) << 0;
    // The bytes stay empty because the address of a live item is known only once the test has
    // built its model. The expected 1 tells readerRefuses to fill them in.
    QTest::newRow("one valid, one junk") << QByteArray() << 1;
}

void TestPxViews::readerRefuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QPxTreeItemModel model;
    fillTree(model);
    // The count of 2 fits the two addresses, so the junk one must be dropped on its own without
    // taking the valid one with it.
    if (expected == 1)
        bytes = dragBytes(2, {quintptr(model.item(1)), quintptr(0xdeadbeef)});
    QMimeData mime;
    mime.setData(kPxTreeDragFormat, bytes);
    const QList<QStandardItem *> items = readPxDragItems(&mime, kPxTreeDragFormat, &model);
    QCOMPARE(items.size(), expected);
    if (expected == 1)
        QCOMPARE(items.first(), model.item(1));
}

// The payload itself is good, as its one address is a live item. The overload for drop events is
// given no model, so without a source widget it must return nothing.
void TestPxViews::readerRefusesDropWithoutSource()
{
    QPxTreeItemModel model;
    fillTree(model);
    QMimeData mime;
    mime.setData(kPxTreeDragFormat, dragBytes(1, {quintptr(model.item(0))}));
    // No drag was started in this process, so source() is null, as it is for a drop that comes
    // from another program.
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!drop.source());
    QVERIFY(readPxDragItems(&drop, kPxTreeDragFormat).isEmpty());
}

void TestPxViews::readerSkipsDeletedRow()
{
    QPxTreeItemModel model;
    fillTree(model);
    QScopedPointer<QMimeData> mime(model.mimeData({model.index(0, 0), model.index(1, 0)}));
    // Removing the row after mimeData leaves the address of the freed Site item in the payload,
    // and the reader must skip it. Office moves from row 1 to row 0 but keeps its address, so it
    // is still found.
    model.removeRow(0);
    const QList<QStandardItem *> items = readPxDragItems(mime.data(), kPxTreeDragFormat, &model);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->text(), QStringLiteral("Office"));
}

// Depth is the number of ancestors: "cam 1" lies under Recorder and Site, which gives 2. A
// top-level row and the invalid index both give 0, so a depth of 0 does not prove that an index is
// valid.
void TestPxViews::modelDepth()
{
    QPxTreeItemModel model;
    fillTree(model);
    const QModelIndex channel = model.index(0, 0, model.index(0, 0, model.index(0, 0)));
    QCOMPARE(QPxTreeView::GetModelDepth(&model, channel), 2);
    QCOMPARE(QPxTreeView::GetModelDepth(&model, model.index(0, 0)), 0);
    QCOMPARE(QPxTreeView::GetModelDepth(&model, QModelIndex()), 0);
}

void TestPxViews::columnsScaleToWidth()
{
    QPxTreeItemModel model(nullptr);
    model.setColumnCount(2);
    model.appendRow({new QStandardItem("a"), new QStandardItem("b")});
    QPxTreeView view;
    view.setModel(&model);
    view.setColumnWidth(0, 100);
    view.setColumnWidth(1, 300);
    // The widths add up to 400 and are scaled to 200, a factor of 0.5: 100 becomes 50 and 300
    // becomes 150.
    view.columnWidthResize(QSize(200, 10));
    QCOMPARE(view.columnWidth(0), 50);
    QCOMPARE(view.columnWidth(1), 150);
}

void TestPxViews::selectedIndexesOfColumn()
{
    QPxTableViewItemModel model;
    for (int r = 0; r < 3; ++r)
        model.appendRow(
            {new QStandardItem("a"), new QStandardItem("b"), new QStandardItem("c"), new QStandardItem("d")});
    QPxTableView view;
    view.setModel(&model);
    // Rows 0 and 2 are selected as two separate ranges of four columns, eight indexes in all, of
    // which two lie in column 0.
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QModelIndexList column0 = view.selectedIndexes(0);
    QCOMPARE(column0.size(), 2);
    for (const QModelIndex &i : column0)
        QCOMPARE(i.column(), 0);
    view.clearSelection();
    QVERIFY(view.selectedIndexes(0).isEmpty());
}

void TestPxViews::headerSizeHint()
{
    QPxTableViewHeader header(Qt::Horizontal);
    const int standard = QHeaderView(Qt::Horizontal).sizeHint().width();
    header.setFixedWidth(77);
    QCOMPARE(header.sizeHint(), QSize(77, 24));
    // -1 gives the width back to the standard size hint, while the height set next is still used.
    header.setFixedWidth(-1);
    header.setFixedHeight(30);
    QCOMPARE(header.sizeHint(), QSize(standard, 30));
}

void TestPxViews::headerSeparationLines()
{
    QStandardItemModel model(1, 3);
    QPxTableView view;
    auto *header = new QPxTableViewHeader(Qt::Horizontal, &view);
    view.setHorizontalHeader(header);
    view.setModel(&model);
    for (int i = 0; i < 3; ++i)
        view.setColumnWidth(i, 50);
    header->setDrawSeparationLine(true, QColor(255, 0, 0), 1);
    header->setBackGroundColor(QColor(0, 0, 255));
    view.resize(200, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The sections are painted on the header's viewport, so that is what gets grabbed. The pixel
    // positions below assume a device pixel ratio of 1.
    const QImage image = header->viewport()->grab().toImage();
    const int y = image.height() / 2;
    QCOMPARE(image.pixelColor(49, y), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(99, y), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(0, y), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(25, 1), QColor(0, 0, 255));
}

void TestPxViews::pressFlagToggles()
{
    QPxTreeItemModel model;
    fillTree(model);
    // The pixmaps are compared by address, so their contents do not matter. They are declared
    // before the view and so outlive it.
    QPixmap normal(10, 10), focus(10, 10);
    QPxTreeView view;
    view.setModel(&model);
    view.setBackImagePixmap(&normal, nullptr, &focus);
    QCOMPARE(view.getCurrentBackgroundImg(), &normal);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(view.getCurrentBackgroundImg(), &focus);
    // A second click on the same spot takes the focus picture away again: the state flips with
    // each click and does not follow the button.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(view.getCurrentBackgroundImg(), &normal);
}

void TestPxViews::viewHeaderSitsAboveTheRows()
{
    HeaderedTree tree;
    tree.resize(200, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The header lies at the top, as wide as the viewport, and the viewport starts right below it
    // at y = h.
    const int h = tree.viewHeader()->sizeHint().height();
    QCOMPARE(tree.viewHeader()->geometry(), QRect(0, 0, tree.viewport()->width(), h));
    QCOMPARE(tree.viewport()->geometry().top(), h);
}

void TestPxViews::tableRowsAreaStaysTransparent()
{
    QWidget host;
    QPalette p = host.palette();
    p.setColor(QPalette::Window, QColor(200, 0, 0));
    host.setPalette(p);
    host.setAutoFillBackground(true);
    host.resize(200, 200);
    QPxTableViewItemModel model;
    model.appendRow(new QStandardItem(QString()));
    auto *view = new QPxTableView(&host);
    view->setModel(&model);
    view->setGeometry(0, 0, 200, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // A point 5 pixels above the viewport's bottom, under the only row, in host coordinates
    // because the host is grabbed. The host's red must show through there.
    const QPoint below = view->viewport()->mapTo(&host, QPoint(100, view->viewport()->height() - 5));
    QCOMPARE(host.grab().toImage().pixelColor(below), QColor(200, 0, 0));
}

// QTEST_MAIN sets up the QApplication that must exist before a widget is made.
QTEST_MAIN(TestPxViews)
#include "tst_pxviews.moc"
