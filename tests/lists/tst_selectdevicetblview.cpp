// The device picker table: its rows on the common model under a hidden header, which device a
// selection gives, the single column's width, and which double-clicks announce a device.
#include "Config/GlobalConfig.h"
#include "Lists/CommonTblHeaderView.h"
#include "Lists/SelectDeviceTblView.h"
#include "SkinLoader.h"

#include <QItemSelectionModel>
#include <QPoint>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TestSelectDeviceTblView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsAreTheCommonModelsDeviceRows();
    void selectionGivesTheFirstSelectedDevice();
    void columnSpansTheWidth();
    void doubleClickAnnouncesOnlyARowsDevice();
    void longNamesAreElided();
};

namespace {

// Makes a new record on each call. The tests compare the shared records themselves, so an equal
// name is not enough for a match.
TySpDeviceInfo device(const QString &name)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    record->SetDeviceName(name);
    record->SetAddress(QStringLiteral("10.1.1.1"));
    return record;
}

} // namespace

void TestSelectDeviceTblView::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    // The tables here are built with a parent only, so the skin is set in the global configuration
    // before the first one.
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
}

void TestSelectDeviceTblView::rowsAreTheCommonModelsDeviceRows()
{
    SelectDeviceTblView table(nullptr);
    auto *model = qobject_cast<QCommonTblListModel *>(table.model());
    QVERIFY(model);
    QCOMPARE(model, table.tableModel());
    QCOMPARE(model->parent(), &table);
    QCOMPARE(model->viewMode(), 12);
    QCOMPARE(model->columnCount(), 1);
    // 266 is Qt::UserRole (256) plus 10; the checks below read the device by this number.
    QCOMPARE(SelectDeviceTblView::kDeviceRole, 266);

    QCOMPARE(table.horizontalHeader(), table.tableHeader());
    QVERIFY(qobject_cast<QCommonTblHeaderView *>(table.horizontalHeader()));
    QVERIFY(table.horizontalHeader()->isHidden());
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("LPR SEARCH"));

    const TySpDeviceInfo a = device(QStringLiteral("a"));
    table.AddItem(a);
    // A null device is ignored and the row count stays at 1.
    table.AddItem(TySpDeviceInfo());
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(first.data().toString(), QStringLiteral("a"));
    QCOMPARE(first.data(266).value<TySpDeviceInfo>(), a);
    // 129 is Qt::AlignLeft (1) together with Qt::AlignVCenter (128).
    QCOMPARE(first.data(Qt::TextAlignmentRole).toInt(), 129);
    // Given an index, GetSelectItem reads that row although nothing is selected.
    QCOMPARE(table.GetSelectItem(first).value<TySpDeviceInfo>(), a);
    QVERIFY(model->IsExistItem(a));
}

void TestSelectDeviceTblView::selectionGivesTheFirstSelectedDevice()
{
    SelectDeviceTblView table(nullptr);
    const TySpDeviceInfo a = device(QStringLiteral("a"));
    const TySpDeviceInfo b = device(QStringLiteral("b"));
    table.AddItem(a);
    table.AddItem(b);
    // Without a selection the result still holds the device type, but with a null pointer inside.
    // A caller must test the pointer, as canConvert is true either way.
    QVariant none = table.GetSelectItem();
    QVERIFY(none.canConvert<TySpDeviceInfo>());
    QVERIFY(!none.value<TySpDeviceInfo>());
    // Row 1 is selected before row 0. The test accepts either device as the first and then
    // requires the one that selectedRows puts first.
    table.selectionModel()->select(table.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table.selectionModel()->select(table.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const TySpDeviceInfo first = table.GetSelectItem().value<TySpDeviceInfo>();
    QVERIFY(first == a || first == b);
    QCOMPARE(
        first,
        table.selectionModel()->selectedRows(0).first().data(SelectDeviceTblView::kDeviceRole).value<TySpDeviceInfo>());
    table.RemoveAllItem();
    QCOMPARE(table.model()->rowCount(), 0);
}

void TestSelectDeviceTblView::columnSpansTheWidth()
{
    SelectDeviceTblView table(nullptr);
    for (int i = 0; i < 3; ++i)
        table.AddItem(device(QStringLiteral("d%1").arg(i)));
    table.resize(240, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Three rows of 32 px take 96 of the 200 px height, so no scroll bar narrows the column.
    QCOMPARE(table.columnWidth(0), 240);
    QCOMPARE(table.rowHeight(0), 32);
    for (int i = 0; i < 20; ++i)
        table.AddItem(device(QStringLiteral("more%1").arg(i)));
    // With 23 rows, 736 px of content no longer fit, and the scroll bar takes its width from the
    // column.
    table.resize(260, 200);
    // The scroll bar may appear only after further events, so the check is repeated for a while.
    QTRY_VERIFY(table.verticalScrollBar()->isVisible());
    table.columnWidthResize();
    QCOMPARE(table.columnWidth(0), 260 - table.verticalScrollBar()->width());
}

void TestSelectDeviceTblView::doubleClickAnnouncesOnlyARowsDevice()
{
    SelectDeviceTblView table(nullptr);
    const TySpDeviceInfo a = device(QStringLiteral("a"));
    table.AddItem(a);
    table.resize(240, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy picked(&table, &SelectDeviceTblView::sigDoubleClickedItems);
    // The single row ends at 32 px, so a click at 150 falls on the empty area and announces
    // nothing.
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 150));
    QCOMPARE(picked.count(), 0);
    // Height 16 is the middle of row 0.
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 16));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).value<TySpDeviceInfo>(), a);
}

void TestSelectDeviceTblView::longNamesAreElided()
{
    SelectDeviceTblView table(nullptr);
    // Two hundred wide letters cannot fit a column of at most 200 px.
    table.AddItem(device(QString(200, QLatin1Char('W'))));
    table.resize(200, 100);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QImage image = table.viewport()->grab().toImage();
    // Nothing is drawn in the 12 pixels on either side of the text.
    const QColor background = image.pixelColor(2, 16);
    // The strip checked is x 189 to 199 over the full row height. Its reference colour comes from
    // x 2, inside the left margin, where no text is drawn either.
    for (int x = 200 - 11; x < 200; ++x)
        for (int y = 0; y < 32; ++y)
            QCOMPARE(image.pixelColor(x, y).rgb(), background.rgb());
}

QTEST_MAIN(TestSelectDeviceTblView)
#include "tst_selectdevicetblview.moc"
