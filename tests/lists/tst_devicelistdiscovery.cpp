// The device status list's operations on discovered devices and stream profiles, offscreen: the
// model makes no rows of them, and finds, updates and reads back the cells another owner filled
// with discovery records, parameter records and stream profiles; the view reads them from its rows.
#include "EventListSupport.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Lists/DeviceTreeItemDelegate.h"
#include "Lists/DeviceTreeListModel.h"
#include "Lists/DeviceTreeView.h"
#include "skin/SkinEntry.h"

#include <QItemSelectionModel>
#include <QTest>

namespace {

_DEVICE_INFO_T Discovered(const char *mac, const char *address)
{
    _DEVICE_INFO_T record;
    DevFinderRecords::CopyText(record.macAddress, QByteArray(mac));
    DevFinderRecords::CopyText(record.ipAddress, QByteArray(address));
    return record;
}

QString AddressOf(const QStandardItem *cell)
{
    _DEVICE_INFO_T record;
    if (!QDeviceTreeListModel::DiscoveryRecordOf(cell, &record))
        return QStringLiteral("<none>");
    return QString::fromUtf8(DevFinderRecords::FieldText(record.ipAddress));
}

// A row of ten cells whose first cell has `text`; the record goes into the cell of `recordColumn`.
QList<QStandardItem *> Row(const QString &text, const QVariant &record, int recordColumn = 0)
{
    QList<QStandardItem *> row;
    for (int column = 0; column < 10; ++column)
        row << new QStandardItem(column == 0 ? text : QString());
    row.at(recordColumn)->setData(record, DeviceTreeRole::Record);
    return row;
}

} // namespace

class tst_DeviceListDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void discoveryRecordsAreFoundByTheirMacTextAnywhere();
    void parameterRecordsAreFoundByTheirMacAddress();
    void streamProfilesAreFoundUnderTheirDevicesRowOnly();
    void theViewReadsTheRecordsOfItsRowsAndRoutesTheUpdates();

private:
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void tst_DeviceListDiscovery::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_container.m_pSkinEntry = m_skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
}

void tst_DeviceListDiscovery::discoveryRecordsAreFoundByTheirMacTextAnywhere()
{
    QDeviceTreeListModel model(nullptr, 10, 0, QStringLiteral("m"), &m_container);
    const _DEVICE_INFO_T found = Discovered("00:1A:2B:3C:4D:5E", "10.0.0.5");
    model.insertItem(found, true);
    QCOMPARE(model.rowCount(), 0); // the model makes no rows of them
    QVERIFY(!model.findItem(found));
    QVERIFY(!model.UpdateItem(found));

    // A cell of the MAC text that holds a device record is not one; the record below a row is.
    TySpDeviceInfo device(new DEVICE_INFO);
    model.appendRow(Row(QStringLiteral("00:1A:2B:3C:4D:5E"), QVariant::fromValue(device)));
    QList<QStandardItem *> parent = Row(QStringLiteral("other"), QVariant::fromValue(Discovered("AA", "10.0.0.1")));
    model.appendRow(parent);
    parent.first()->appendRow(Row(QStringLiteral("00:1A:2B:3C:4D:5E"), QVariant::fromValue(found)));
    QStandardItem *held = parent.first()->child(0, 0);
    QCOMPARE(model.findItem(found), held);
    // The cell's text must be the MAC text as well.
    QVERIFY(!model.findItem(Discovered("AA", "")));

    QVERIFY(model.UpdateItem(Discovered("00:1A:2B:3C:4D:5E", "10.0.0.99")));
    QCOMPARE(AddressOf(held), QStringLiteral("10.0.0.99"));
    QCOMPARE(AddressOf(model.item(0, 0)), QStringLiteral("<none>"));
    QVERIFY(!model.UpdateItem(Discovered("00:1A:2B:3C:4D:5F", "10.0.0.7")));
    QCOMPARE(model.rowCount(), 2);
}

void tst_DeviceListDiscovery::parameterRecordsAreFoundByTheirMacAddress()
{
    QDeviceTreeListModel model(nullptr, 10, 0, QStringLiteral("m"), &m_container);
    QDeviceInfo top;
    top.macText = QStringLiteral("001A2B3C4D5E");
    top.macAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
    QDeviceInfo child;
    child.macText = QStringLiteral("0022334455AA");
    child.macAddress = QStringLiteral("00:22:33:44:55:AA");
    model.insertItem(nullptr, &top);
    model.insertItem(&top, _STREAMINFO());
    QCOMPARE(model.rowCount(), 0);

    QList<QStandardItem *> row = Row(top.macText, QVariant::fromValue(&top));
    model.appendRow(row);
    row.first()->appendRow(Row(child.macText, QVariant::fromValue(&child)));

    // Another record of the same device, as a second discovery pass makes it.
    QDeviceInfo again;
    again.macText = top.macText;
    again.macAddress = top.macAddress;
    QCOMPARE(model.findItem(&again), row.first());
    QVERIFY(model.isExistItem(&again));
    // findItem reads the top-level rows only; the existence test looks at every first cell.
    QVERIFY(!model.findItem(&child));
    QVERIFY(model.isExistItem(&child));
    // The existence test goes by the cell's text, the MAC text as read from the device.
    QDeviceInfo otherText;
    otherText.macText = QStringLiteral("00-1A-2B-3C-4D-5E");
    otherText.macAddress = top.macAddress;
    QVERIFY(!model.isExistItem(&otherText));
    QVERIFY(!model.isExistItem(static_cast<QDeviceInfo *>(nullptr)));

    QVERIFY(model.UpdateItem(&again));
    QCOMPARE(QDeviceTreeListModel::ParameterRecordOf(row.first()), &again);
    QVERIFY(!model.UpdateItem(&child));
    QCOMPARE(QDeviceTreeListModel::ParameterRecordOf(row.first()->child(0, 0)), &child);
}

void tst_DeviceListDiscovery::streamProfilesAreFoundUnderTheirDevicesRowOnly()
{
    QDeviceTreeListModel model(nullptr, 10, 0, QStringLiteral("m"), &m_container);
    TySpDeviceInfo recorder = AddHubDevice(PX_DEVICE_NVR, QStringLiteral("NVR"), 101);
    TySpDeviceInfo channel = AddHubDevice(PX_DEVICE_CHILD_CAMERA, QStringLiteral("NVR ch1"), 102, 101);
    TySpDeviceInfo camera = AddHubDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Cam"), 103);
    QVERIFY(recorder && channel && camera);
    model.insertItem(recorder, 0);
    model.insertItem(recorder, channel);
    model.insertItem(camera, 0);
    _DEVICE_STREAM_INFO stream;
    stream.nStreamID = 2;
    stream.nChannelID = 1;
    model.insertItem(camera, stream);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.findItem(camera)->rowCount(), 0);

    // A channel row under the recorder is no profile, not even of stream 0 on channel 0.
    QVERIFY(!model.isExistItem(recorder, _DEVICE_STREAM_INFO()));
    model.findItem(camera)->appendRow(Row(QStringLiteral("profile"), QVariant::fromValue(stream), 3));
    QVERIFY(model.isExistItem(camera, stream));
    _DEVICE_STREAM_INFO otherChannel = stream;
    otherChannel.nChannelID = 0;
    QVERIFY(!model.isExistItem(camera, otherChannel));
    _DEVICE_STREAM_INFO otherStream = stream;
    otherStream.nStreamID = 3;
    QVERIFY(!model.isExistItem(camera, otherStream));
    QVERIFY(!model.isExistItem(recorder, stream));
    QVERIFY(!model.isExistItem(TySpDeviceInfo(), stream));
}

void tst_DeviceListDiscovery::theViewReadsTheRecordsOfItsRowsAndRoutesTheUpdates()
{
    QDeviceTreeView view(nullptr, 0, &m_container);
    view.resize(800, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QDeviceTreeListModel *model = view.GetSelectModel();
    QVERIFY(model);

    QDeviceInfo parameters;
    parameters.macText = QStringLiteral("0011");
    parameters.macAddress = QStringLiteral("00:11");
    for (unsigned short number = 0; number < 3; ++number) {
        _STREAMINFO stream;
        stream.streamIndex = uint8_t(number);
        parameters.setStreamInfo(number, stream);
    }
    view.insertItem(nullptr, &parameters);
    view.insertItem(nullptr, static_cast<QDeviceInfo *>(nullptr));
    view.insertItem(Discovered("00:22", "10.0.0.2"), false);
    QCOMPARE(view.getRowCount(), 0);

    TySpDeviceInfo device(new DEVICE_INFO);
    model->appendRow(Row(QStringLiteral("device"), QVariant::fromValue(device), 3));
    model->appendRow(Row(QStringLiteral("0011"), QVariant::fromValue(&parameters), 3));
    model->appendRow(Row(QStringLiteral("00:22"), QVariant::fromValue(Discovered("00:22", "10.0.0.2")), 3));
    QAbstractItemModel *shown = view.model();
    QCOMPARE(shown->rowCount(), 3);

    QCOMPARE(view.getSelectIndexInfo(shown->index(1, 0)), &parameters);
    QCOMPARE(view.getSelectIndexInfo(shown->index(0, 0)), static_cast<QDeviceInfo *>(nullptr));
    QCOMPARE(QString::fromUtf8(view.getSelectDiscoveryIndexInfo(shown->index(2, 5)).ipAddress),
             QStringLiteral("10.0.0.2"));
    // A row without a discovery record gives a default one: empty texts, the usual ports.
    const _DEVICE_INFO_T none = view.getSelectDiscoveryIndexInfo(shown->index(1, 0));
    QCOMPARE(QString::fromUtf8(none.macAddress), QString());
    QCOMPARE(none.rtspPort, uint16_t(554));

    QCOMPARE(view.getSelectIndexInfo(), static_cast<QDeviceInfo *>(nullptr));
    view.selectionModel()->select(shown->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->select(shown->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(view.getSelectIndexInfo(), static_cast<QDeviceInfo *>(nullptr)); // the first selected row's
    view.selectionModel()->clearSelection();
    view.selectionModel()->select(shown->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(view.getSelectIndexInfo(), &parameters);
    // None of them is a configured device: the configured-device selection leaves them out.
    QVERIFY(view.selectedRowsToUser().isEmpty());

    // The updates reach the current model: a discovery record's cell is its row's first.
    model->appendRow(Row(QStringLiteral("00:33"), QVariant::fromValue(Discovered("00:33", "10.0.0.3"))));
    QVERIFY(view.UpdateItem(Discovered("00:33", "10.0.0.33")));
    QCOMPARE(AddressOf(model->item(3, 0)), QStringLiteral("10.0.0.33"));
    QVERIFY(view.AddModel(QStringLiteral("second"), false));
    QVERIFY(view.UpdateItem(Discovered("00:33", "10.0.0.44")));
    QCOMPARE(AddressOf(model->item(3, 0)), QStringLiteral("10.0.0.33"));
}

QTEST_MAIN(tst_DeviceListDiscovery)
#include "tst_devicelistdiscovery.moc"
