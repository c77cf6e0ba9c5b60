// The rows of the side-panel trees offscreen: the icon and state a device or channel row takes
// from the device's tree status and its live status record, and the painter's cells (the arrow
// cell every row has, the channel badges).
#include "TreesTestHub.h"

#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"
#include "Trees/DeviceTreeView.h"
#include "Trees/TreeItem.h"
#include "Trees/TreeItemDelegate.h"

#include <QStandardItemModel>
#include <QTreeView>

#include <thread>

using namespace UI;

namespace {

QPxStandardItem *rowFor(const TySpDeviceInfo &device, int kind)
{
    auto *item = new QPxStandardItem(device->GetDeviceName(true));
    item->setData(kind, kTreeKindRole);
    item->setData(QVariant::fromValue(device), kTreeRecordRole);
    return item;
}

} // namespace

class tst_TreeItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void treeStatus_data();
    void treeStatus();
    void liveStatus_data();
    void liveStatus();
    void otherKindsAndUnknownDevicesStayAsTheyAre();
    void statusChangesReachEveryLivingRow();
    void badges_data();
    void badges();
    void leavesLineUpWithParents();

private:
    // The recorder's row with its two channel rows, and a camera and a PTZ camera row.
    void buildRows();
    QPxStandardItem *row(const QString &which) const;
    QSharedPointer<_DEVSTATUS> liveRecord(TySpDeviceInfo device, bool connected, bool recording, bool accepted);

    TestContainer m_container;
    TySpDeviceInfo m_camera;
    TySpDeviceInfo m_ptz;
    TySpDeviceInfo m_recorder;
    QStandardItemModel m_model;
    QPxStandardItem *m_cameraRow = nullptr;
    QPxStandardItem *m_ptzRow = nullptr;
    QPxStandardItem *m_recorderRow = nullptr;
};

void tst_TreeItems::initTestCase()
{
    QString error;
    QVERIFY2(TreesTest::setUpHub(m_container, &error), qPrintable(error));
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    m_camera = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Gate"));
    m_ptz = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Dome"));
    m_ptz->SetOptPTZ(true);
    m_recorder = TreesTest::makeRecorder(PX_DEVICE_DOROZE_NVR, PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("NVR"), 2);
    for (TySpDeviceInfo *device : {&m_camera, &m_ptz, &m_recorder})
        QVERIFY(hub->CreateDevice(*device, true, false));
    QCOMPARE(m_recorder->childDevices.size(), 2);
    QVERIFY(m_recorder->childDevices.at(0)->GetParentGuid() == m_recorder->GetGuid());
    QVERIFY(m_ptz->IsSupportPtz());
}

void tst_TreeItems::cleanupTestCase()
{
    QDeviceEventManager::DestroyInstance();
}

void tst_TreeItems::cleanup()
{
    if (QDeviceEventManager::HasInstance())
        QDeviceEventManager::GetInstance()->RemoveDeviceStatusAll();
    for (const TySpDeviceInfo &device :
         {m_camera, m_ptz, m_recorder, m_recorder->childDevices.at(0), m_recorder->childDevices.at(1)})
        device->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
}

void tst_TreeItems::buildRows()
{
    m_model.clear();
    m_cameraRow = rowFor(m_camera, TREE_DATA_DEVICE);
    m_ptzRow = rowFor(m_ptz, TREE_DATA_DEVICE);
    m_recorderRow = rowFor(m_recorder, TREE_DATA_DEVICE);
    for (const TySpDeviceInfo &channel : m_recorder->childDevices)
        m_recorderRow->appendRow(rowFor(channel, TREE_DATA_CHANNEL));
    m_model.appendRow(m_cameraRow);
    m_model.appendRow(m_ptzRow);
    m_model.appendRow(m_recorderRow);
    // A start that every case changes: icon 0 and enabled, so "unchanged" can be told apart.
    for (QStandardItem *item :
         {static_cast<QStandardItem *>(m_cameraRow), static_cast<QStandardItem *>(m_ptzRow),
          static_cast<QStandardItem *>(m_recorderRow), m_recorderRow->child(0), m_recorderRow->child(1)}) {
        item->setData(0, kTreeIconIdRole);
        item->setEnabled(true);
    }
}

QPxStandardItem *tst_TreeItems::row(const QString &which) const
{
    if (which == QLatin1String("camera"))
        return m_cameraRow;
    if (which == QLatin1String("ptz"))
        return m_ptzRow;
    if (which == QLatin1String("recorder"))
        return m_recorderRow;
    return static_cast<QPxStandardItem *>(m_recorderRow->child(0));
}

QSharedPointer<_DEVSTATUS> tst_TreeItems::liveRecord(TySpDeviceInfo device, bool connected, bool recording,
                                                     bool accepted)
{
    QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
    status->SetConnected(connected);
    status->SetRecordVideo(recording);
    status->bLoginAccepted = accepted;
    return status;
}

void tst_TreeItems::treeStatus_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("childIcon"); // -1: child rows untouched
    QTest::addColumn<bool>("childEnabled");

    QTest::newRow("camera, not connected") << "camera" << 0 << 6 << false << -1 << false;
    QTest::newRow("camera, connected") << "camera" << 1 << 6 << true << -1 << false;
    QTest::newRow("PTZ, connected") << "ptz" << 1 << 55 << true << -1 << false;
    QTest::newRow("PTZ, connected, login refused") << "ptz" << 2 << 62 << false << -1 << false;
    QTest::newRow("camera, not connected, login refused") << "camera" << 3 << 12 << false << -1 << false;
    QTest::newRow("camera, recording") << "camera" << 4 << 49 << true << -1 << false;
    QTest::newRow("PTZ, status 5") << "ptz" << 5 << 57 << true << -1 << false;
    QTest::newRow("camera, status 6 leaves it") << "camera" << 6 << 0 << true << -1 << false;
    QTest::newRow("camera, status 11 leaves it") << "camera" << 11 << 0 << true << -1 << false;
    QTest::newRow("recorder, not connected") << "recorder" << 0 << 25 << false << 6 << false;
    QTest::newRow("recorder, connected") << "recorder" << 1 << 25 << true << 6 << true;
    QTest::newRow("recorder, login refused") << "recorder" << 2 << 33 << false << 12 << false;
    QTest::newRow("recorder, status 3") << "recorder" << 3 << 31 << false << 12 << false;
    QTest::newRow("recorder, status 7") << "recorder" << 7 << 48 << true << -1 << false;
}

void tst_TreeItems::treeStatus()
{
    QFETCH(QString, which);
    QFETCH(int, status);
    QFETCH(int, icon);
    QFETCH(bool, enabled);
    QFETCH(int, childIcon);
    QFETCH(bool, childEnabled);
    buildRows();
    QPxStandardItem *item = row(which);
    item->data(kTreeRecordRole).value<TySpDeviceInfo>()->SetDeviceStatus(TREE_CAMERA_STATUS(status));
    item->slotUpdate();
    QCOMPARE(treeItemIconId(item), icon);
    QCOMPARE(item->isEnabled(), enabled);
    for (int i = 0; i < item->rowCount(); ++i) {
        QCOMPARE(treeItemIconId(item->child(i)), childIcon < 0 ? 0 : childIcon);
        QCOMPARE(item->child(i)->isEnabled(), childIcon < 0 ? true : childEnabled);
    }
    if (icon > 0)
        QVERIFY(!item->icon().isNull());
}

void tst_TreeItems::liveStatus_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("childRecording"); // the recorder's first channel records (own record)
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("childIcon"); // -1: child rows untouched

    QTest::newRow("camera connected") << "camera" << true << false << true << false << 6 << true << -1;
    QTest::newRow("camera connected, refused") << "camera" << true << false << false << false << 14 << true << -1;
    QTest::newRow("PTZ recording") << "ptz" << true << true << true << false << 57 << true << -1;
    QTest::newRow("camera recording, refused") << "camera" << true << true << false << false << 14 << true << -1;
    QTest::newRow("camera not connected") << "camera" << false << false << true << false << 6 << false << -1;
    QTest::newRow("camera not connected, refused") << "camera" << false << false << false << false << 14 << true << -1;
    QTest::newRow("recorder, no channel records") << "recorder" << true << false << true << false << 25 << true << -1;
    QTest::newRow("recorder, a channel records") << "recorder" << true << false << true << true << 48 << true << -1;
    QTest::newRow("recorder refused, a channel records")
        << "recorder" << true << false << false << true << 33 << true << -1;
    QTest::newRow("recorder recording") << "recorder" << true << true << true << false << 48 << true << 6;
    QTest::newRow("recorder not connected") << "recorder" << false << false << true << false << 25 << false << 6;
    QTest::newRow("recorder not connected, refused")
        << "recorder" << false << false << false << false << 33 << true << 14;
}

void tst_TreeItems::liveStatus()
{
    QFETCH(QString, which);
    QFETCH(bool, connected);
    QFETCH(bool, recording);
    QFETCH(bool, accepted);
    QFETCH(bool, childRecording);
    QFETCH(int, icon);
    QFETCH(bool, enabled);
    QFETCH(int, childIcon);
    buildRows();
    QPxStandardItem *item = row(which);
    liveRecord(item->data(kTreeRecordRole).value<TySpDeviceInfo>(), connected, recording, accepted);
    if (childRecording)
        liveRecord(m_recorder->childDevices.at(0), true, true, true);
    item->slotUpdate();
    QCOMPARE(treeItemIconId(item), icon);
    QCOMPARE(item->isEnabled(), enabled);
    for (int i = 0; i < item->rowCount(); ++i)
        QCOMPARE(treeItemIconId(item->child(i)), childIcon < 0 ? 0 : childIcon);
}

void tst_TreeItems::otherKindsAndUnknownDevicesStayAsTheyAre()
{
    buildRows();
    // A channel that is not connected follows its recorder's record; without one nothing changes.
    auto *channel = static_cast<QPxStandardItem *>(m_recorderRow->child(1));
    liveRecord(m_recorder->childDevices.at(1), false, false, true);
    channel->slotUpdate();
    QCOMPARE(treeItemIconId(channel), 0);
    QVERIFY(channel->isEnabled());
    liveRecord(m_recorder, true, false, true);
    channel->slotUpdate();
    QCOMPARE(treeItemIconId(channel), 6);
    QVERIFY(channel->isEnabled());
    liveRecord(m_recorder, false, false, false);
    channel->slotUpdate();
    QCOMPARE(treeItemIconId(channel), 14);
    QVERIFY(!channel->isEnabled());

    // A recording channel lights its recorder (tree status, no live records).
    QDeviceEventManager::GetInstance()->RemoveDeviceStatusAll();
    buildRows();
    m_recorder->childDevices.at(0)->SetDeviceStatus(TREE_CAMERA_RECORDING);
    row(QStringLiteral("channel"))->slotUpdate();
    QCOMPARE(treeItemIconId(row(QStringLiteral("channel"))), 49);
    QCOMPARE(treeItemIconId(m_recorderRow), 48);

    // A favourite row, and a device the hub no longer holds, keep what they have.
    QPxStandardItem favourite(QStringLiteral("All"));
    favourite.setData(int(TREE_DATA_FAVORITE), kTreeKindRole);
    favourite.setData(0, kTreeIconIdRole);
    favourite.slotUpdate();
    QCOMPARE(treeItemIconId(&favourite), 0);
    TySpDeviceInfo gone = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Gone"));
    gone->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    QScopedPointer<QPxStandardItem> stale(rowFor(gone, TREE_DATA_DEVICE));
    stale->setData(0, kTreeIconIdRole);
    stale->setEnabled(false);
    stale->slotUpdate();
    QCOMPARE(treeItemIconId(stale.data()), 0);
    QVERIFY(!stale->isEnabled());

    // The row's text follows the record's name.
    buildRows();
    m_camera->SetDeviceName(QStringLiteral("Gate West"));
    m_cameraRow->slotUpdate();
    QCOMPARE(m_cameraRow->text(), QStringLiteral("Gate West"));
    m_camera->SetDeviceName(QStringLiteral("Gate"));
}

// A device's signalUpdate(), sent from another thread, redraws each row that follows it on the
// GUI thread; a row that is gone is not touched, and a new device at a dead one's address is
// followed again.
void tst_TreeItems::statusChangesReachEveryLivingRow()
{
    TySpDeviceInfo device = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Yard"));
    QVERIFY(QGlobalConfig::GetInstance()->CreateDevice(device, false, false));
    device->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
    QStandardItemModel model;
    QPxStandardItem *first = rowFor(device, TREE_DATA_DEVICE);
    QPxStandardItem *second = rowFor(device, TREE_DATA_DEVICE);
    QPxStandardItem *third = rowFor(device, TREE_DATA_DEVICE);
    for (QPxStandardItem *item : {first, second, third}) {
        item->setEnabled(false);
        item->watchDevice(device);
        model.appendRow(item);
    }
    model.removeRow(1); // the second row goes before the change
    device->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    QObject *const record = device.data();
    std::thread([record]() { emit static_cast<DEVICE_INFO *>(record)->signalUpdate(); }).join();
    QVERIFY(!first->isEnabled()); // queued: nothing before the GUI thread runs its events
    QTRY_VERIFY(first->isEnabled());
    QTRY_VERIFY(third->isEnabled());
    QCOMPARE(treeItemIconId(first), int(TREE_ICON_CAMERA));

    // The rows and the device go; a new device's row follows the new device.
    model.clear();
    QVERIFY(QGlobalConfig::GetInstance()->DeleteDevice(device, false));
    device.reset();
    TySpDeviceInfo next = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Yard 2"));
    QVERIFY(QGlobalConfig::GetInstance()->CreateDevice(next, false, false));
    next->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
    auto *row = rowFor(next, TREE_DATA_DEVICE);
    row->setEnabled(true);
    row->watchDevice(next);
    model.appendRow(row);
    emit next->signalUpdate();
    QTRY_VERIFY(!row->isEnabled());
    QVERIFY(QGlobalConfig::GetInstance()->DeleteDevice(next, false));
}

void tst_TreeItems::badges_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QVariant>("sub");
    QTest::addColumn<QString>("badge");
    QTest::newRow("channel 0") << QVariant(0u) << QVariant() << "01";
    QTest::newRow("channel 9") << QVariant(9u) << QVariant() << "10";
    QTest::newRow("sub") << QVariant() << QVariant(3u) << "SUB";
    QTest::newRow("both: the number") << QVariant(1u) << QVariant(1u) << "02";
    QTest::newRow("none") << QVariant() << QVariant() << "";
}

void tst_TreeItems::badges()
{
    QFETCH(QVariant, number);
    QFETCH(QVariant, sub);
    QFETCH(QString, badge);
    QStandardItemModel model;
    auto *item = new QStandardItem(QStringLiteral("Cam 01"));
    if (number.isValid())
        item->setData(number, kTreeBadgeRole);
    if (sub.isValid())
        item->setData(sub, kTreeSubBadgeRole);
    model.appendRow(item);
    QTreeView view;
    auto *delegate = new QPxTreeViewStyledItemDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.resize(300, 200);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(model.index(0, 0));
    const QPxTreeViewStyledItemDelegate::RowCells cells = delegate->rowCells(option, model.index(0, 0));
    QCOMPARE(cells.badgeText, badge);
    QCOMPARE(cells.badge.isValid(), !badge.isEmpty());
    if (!badge.isEmpty()) {
        QCOMPARE(cells.badge.left(), cells.icon.left() + cells.icon.width() - cells.badge.width() + 5);
        QVERIFY(cells.text.left() > cells.badge.right());
    }
    QVERIFY(!view.grab().isNull()); // paints without trouble
}

void tst_TreeItems::leavesLineUpWithParents()
{
    // The device tree's painter with the skin's arrows: a camera (leaf) and a recorder (parent).
    UI::PxDeviceTreeView tree(nullptr, &m_container, false);
    tree.resize(260, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    int leaf = -1;
    int parent = -1;
    for (int row = 0; row < tree.model()->rowCount(); ++row) {
        const QModelIndex index = tree.model()->index(row, 0);
        (tree.model()->hasChildren(index) ? parent : leaf) = row;
    }
    QVERIFY(leaf >= 0 && parent >= 0);
    int arrowWidth = -1;
    QList<int> iconOffsets;
    for (int row : {leaf, parent}) {
        const QModelIndex index = tree.model()->index(row, 0);
        option.rect = tree.visualRect(index);
        const auto cells = tree.GetStyledDelegate()->rowCells(option, index);
        QVERIFY(cells.arrow.width() > 0);
        if (arrowWidth < 0)
            arrowWidth = cells.arrow.width();
        QCOMPARE(cells.arrow.width(), arrowWidth);
        iconOffsets << cells.icon.left() - option.rect.left();
    }
    QCOMPARE(iconOffsets.at(0), iconOffsets.at(1));
    QCOMPARE(iconOffsets.at(0), arrowWidth + int(m_container.m_pSkinEntry->get_coordinate_size(24)));
    // The row height is the skin's, whatever the font.
    QCOMPARE(tree.visualRect(tree.model()->index(leaf, 0)).height(),
             int(m_container.m_pSkinEntry->get_coordinate_size(20)));
}

int main(int argc, char *argv[])
{
    return TreesTest::run<tst_TreeItems>(argc, argv, "tst_treeitems");
}

#include "tst_treeitems.moc"
