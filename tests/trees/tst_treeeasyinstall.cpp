// Smart Discovery in the device tree offscreen, over a real configuration database: the engine's
// results fed to the receiver tree as they arrive (queued signals), the registration of a device
// that accepted the account, the end of a run, and a retry against lighttpd as the device's web
// server (Digest, admin / secret).
#include "TreesTestHub.h"

#include "EasyInstall/EasyInstallEx.h"
#include "LighttpdPeer.h"
#include "Sqlite3Query.h"
#include "TestRequire.h"
#include "Trees/DeviceTreeView.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QtTest>

using UI::PxDeviceTreeView;

class tst_TreeEasyInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void foundTwiceGetsOneRow();
    void recorderTitlesLeaveLastChannelNamed();
    void deviceOnARegisteredAddressIsLeftOut();
    void stopRemovesRowsWithoutInformation();
    void retryStatus_data();
    void retryStatus();

private:
    // Builds a record such as the search yields before the device has been asked for its details:
    // the type is still unknown.
    TySpDeviceInfo found(const QString &mac, const QString &model);
    int rowsWithMac(PxDeviceTreeView &tree, const QString &mac);

    TestContainer m_container;
    QEasyInstallEx *m_engine = nullptr;
    QTemporaryDir m_web;
    // Declared after m_web and so destroyed before it: the served directory outlives the server
    // object.
    LighttpdPeer m_lighttpd;
};

TySpDeviceInfo tst_TreeEasyInstall::found(const QString &mac, const QString &model)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_UNKNOWN);
    device->SetModelName(model);
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetMACAddress(mac);
    // Set by hand because the type, still unknown, does not tell the vendor.
    device->discoveryVendor = DEVICE_VENDOR_DOROZE;
    return device;
}

// Looks at top-level rows only, so a recorder's channels are not counted even if they carry its
// MAC address.
int tst_TreeEasyInstall::rowsWithMac(PxDeviceTreeView &tree, const QString &mac)
{
    int count = 0;
    QStandardItemModel *model = tree.GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const TySpDeviceInfo held = model->item(row)->data(UI::kTreeRecordRole).value<TySpDeviceInfo>();
        // A row without a device record yields a null pointer and counts as zero. The conditional
        // covers the whole test, record and address together.
        count += held && held->GetMACAddress() == mac ? 1 : 0;
    }
    return count;
}

void tst_TreeEasyInstall::initTestCase()
{
    QString error;
    QVERIFY2(TreesTest::setUpHub(m_container, &error), qPrintable(error));
    // Has no parent, so the test owns it; the container only lends the pointer to the trees.
    m_engine = new QEasyInstallEx(nullptr);
    m_container.m_pEasyInstall = m_engine;
}

void tst_TreeEasyInstall::cleanupTestCase()
{
    // Taken out of the container before the delete, so nothing can reach a dead engine through it.
    m_container.m_pEasyInstall = nullptr;
    delete m_engine;
    // Destroys the shared finder while the application still exists, and not during static
    // destruction after main.
    DevFindersingleton<DevFinder>::m_single.reset();
}

void tst_TreeEasyInstall::foundTwiceGetsOneRow()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    const int before = tree.GetModel()->rowCount();
    const QString mac = QStringLiteral("00:AA:00:00:00:01");
    // Two separate records with the same MAC address, so the tree has to recognise the device by
    // its address and not by the pointer.
    tree.slotDiscoveryDevice(found(mac, QStringLiteral("KD-C100")));
    tree.slotDiscoveryDevice(found(mac, QStringLiteral("KD-C100")));
    QCOMPARE(tree.GetModel()->rowCount(), before + 1);
    QCOMPARE(rowsWithMac(tree, mac), 1);
    QVERIFY(tree.getEasyInstallDevInfo(mac));
    // A tree that is not the receiver takes nothing.
    PxDeviceTreeView other(nullptr, &m_container, false);
    other.slotDiscoveryDevice(found(QStringLiteral("00:AA:00:00:00:09"), QStringLiteral("KD-C100")));
    QVERIFY(!other.getEasyInstallDevInfo(QStringLiteral("00:AA:00:00:00:09")));
    tree.slotEasyInstallExFinished(0);
}

void tst_TreeEasyInstall::recorderTitlesLeaveLastChannelNamed()
{
    // Stands in for reading the titles from a device. It gives three titles for a recorder of four
    // channels, so the last channel has none.
    PxDeviceTreeView::setTitleReader([](const TySpDeviceInfo &, std::vector<QString> &titles) {
        titles = {QStringLiteral("Door"), QStringLiteral("Yard"), QStringLiteral("Hall")};
        return true;
    });
    PxDeviceTreeView tree(nullptr, &m_container, true);
    const QString mac = QStringLiteral("00:AA:00:00:00:02");
    tree.slotDiscoveryDevice(found(mac, QStringLiteral("KD-N4")));

    QDeviceInfo info;
    info.modelName = QStringLiteral("KD-N4");
    info.modelTypeText = QStringLiteral("KdModel");
    info.address = QStringLiteral("127.0.0.1");
    info.macAddress = mac;
    info.maxChannel = 4;
    const TySpDeviceInfo full = QEasyInstallEx::makeDeviceRecord(info, 0);
    QVERIFY(full);
    // Called directly, with no event loop in between, so the registration can be checked as soon
    // as the slot returns.
    tree.slotGetDeviceInfo(full);
    // The reader belongs to the class, so it would otherwise stay in place for the trees of later
    // tests.
    PxDeviceTreeView::setTitleReader({});

    const TySpDeviceInfo registered = QGlobalConfig::GetInstance()->GetDeviceByMacAddress(mac);
    QVERIFY(registered);
    // The record found first had an unknown type; the recorder type comes from the full
    // information.
    QCOMPARE(int(registered->GetDeviceType()), int(PX_DEVICE_DOROZE_NVR));
    QCOMPARE(registered->childDevices.size(), 4);
    QStringList names;
    for (const TySpDeviceInfo &child : qAsConst(registered->childDevices))
        names << child->GetDeviceName();
    // Three titles for four channels: the first three take theirs and the fourth keeps its
    // numbered default name, "Cam 04".
    QCOMPARE(names, (QStringList {"Door", "Yard", "Hall", "Cam 04"}));
    // Stored with its channels, the names included.
    QCOMPARE(Sqlite3Query(TreesTest::databasePath(),
                          QStringLiteral("SELECT COUNT(*) FROM tbl_devices WHERE mac_address = '%1';").arg(mac))
                 .trimmed(),
             QStringLiteral("5"));
    QVERIFY(Sqlite3Query(TreesTest::databasePath(), QStringLiteral("SELECT device_name FROM tbl_devices;"))
                .contains(QStringLiteral("Cam 04")));
    // The row holds the registered record and its four channel rows.
    QCOMPARE(rowsWithMac(tree, mac), 1);
    tree.slotEasyInstallExFinished(0);
    // The end of the run removes only rows that were never completed; this one holds a registered
    // device and stays.
    QCOMPARE(rowsWithMac(tree, mac), 1);
}

// A camera registered by hand has no MAC on record; Smart Discovery finding it by its MAC on the
// same address and ports registers no second record of it.
void tst_TreeEasyInstall::deviceOnARegisteredAddressIsLeftOut()
{
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    TySpDeviceInfo byHand(new DEVICE_INFO);
    byHand->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    byHand->SetDeviceName(QStringLiteral("by hand"));
    byHand->SetAddress(QStringLiteral("127.0.0.7"));
    // These ports are repeated in the discovered information below, 8087 for the web and 5547 for
    // the stream. The MAC address is left unset, so address and ports are the only common ground.
    byHand->SetHTTPPort(8087);
    byHand->SetSetupPort(8087);
    byHand->SetStreamPort(5547);
    QVERIFY(live->CreateDevice(byHand, true, false));
    // Counted after the manual camera was added, so any increase later would be a second record of
    // it.
    const int before = live->GetAllDevice(true).size();

    PxDeviceTreeView tree(nullptr, &m_container, true);
    const QString mac = QStringLiteral("00:AA:00:00:00:07");
    TySpDeviceInfo seen = found(mac, QStringLiteral("KD-C100"));
    seen->SetAddress(QStringLiteral("127.0.0.7"));
    tree.slotDiscoveryDevice(seen);
    QDeviceInfo info;
    info.modelName = QStringLiteral("KD-C100");
    info.modelTypeText = QStringLiteral("KaModel3");
    info.address = QStringLiteral("127.0.0.7");
    info.macAddress = mac;
    info.webPort = 8087;
    info.streamPort = 5547;
    info.maxChannel = 1;
    const TySpDeviceInfo full = QEasyInstallEx::makeDeviceRecord(info, 0);
    QVERIFY(full);
    tree.slotGetDeviceInfo(full);

    // Finding nothing under this MAC address also shows that it was not copied onto the record
    // made by hand.
    QVERIFY(!live->GetDeviceByMacAddress(mac));
    QCOMPARE(live->GetAllDevice(true).size(), before);
    QCOMPARE(Sqlite3Query(TreesTest::databasePath(),
                          QStringLiteral("SELECT COUNT(*) FROM tbl_devices WHERE address = '127.0.0.7';"))
                 .trimmed(),
             QStringLiteral("1"));
    tree.slotEasyInstallExFinished(0);
    // The hub and its database are shared by the tests, so the camera is taken out again.
    QVERIFY(live->DeleteDevice(byHand, true));
}

void tst_TreeEasyInstall::stopRemovesRowsWithoutInformation()
{
    PxDeviceTreeView tree(nullptr, &m_container, true);
    const QString mac = QStringLiteral("00:AA:00:00:00:03");
    // Starts the run in spite of its false argument, as the next line confirms.
    tree.toggleEasyInstallBtn(false);
    QVERIFY(tree.IsDoingEasyInstall());
    tree.slotDiscoveryDevice(found(mac, QStringLiteral("KD-C100")));
    QCOMPARE(rowsWithMac(tree, mac), 1);
    // The device was only discovered and never sent its full information, so stopping has to drop
    // its row, the record kept under its MAC address and the progress row. The checks follow
    // without a wait: the cleanup is done when the call returns.
    tree.stopEasyInstall();
    QVERIFY(!tree.IsDoingEasyInstall());
    QCOMPARE(rowsWithMac(tree, mac), 0);
    QVERIFY(!tree.getEasyInstallDevInfo(mac));
    QVERIFY(!tree.easyInstallProgressItem());
}

void tst_TreeEasyInstall::retryStatus_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    // The two cases expect different codes and states, so a refused login stays distinct from a
    // device that does not answer.
    QTest::newRow("refuses the account") << true << 103 << 2;
    QTest::newRow("unreachable") << false << 102 << 3;
}

void tst_TreeEasyInstall::retryStatus()
{
    QFETCH(bool, reachable);
    QFETCH(int, code);
    QFETCH(int, status);
    quint16 port = 0;
    if (reachable) {
        QString error;
        QDir().mkpath(m_web.path() + QStringLiteral("/docroot"));
        QFile config(m_web.path() + QStringLiteral("/docroot/config.txt"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The MAC address is written without colons here; it is the same one the found record
        // below carries, 00:AA:00:00:00:04.
        config.write("model=KD-C100\nmac=00AA00000004\n");
        // Closing flushes the text to disk before the server can be asked for it.
        config.close();
        static bool started = false;
        // The static flag keeps a repeated run from starting the server twice: once it is set,
        // start() is not called again. If the server cannot start, the test fails under CI and is
        // skipped elsewhere.
        if (!started && !m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, &error)) {
            if (TestRequire::underCi())
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        started = true;
        port = quint16(m_lighttpd.port());
    } else {
        // Listening once yields a free port number; the server object dies at the end of this
        // block, so a later connection to that port finds no listener.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    PxDeviceTreeView tree(nullptr, &m_container, true);
    TySpDeviceInfo device = found(QStringLiteral("00:AA:00:00:00:04"), QStringLiteral("KD-C100"));
    device->SetSetupPort(port);
    device->SetHTTPPort(port);
    // The login is tried before the slot returns and its outcome is written to the record passed
    // in, which is why the same pointer is read below.
    tree.slotTryDeviceLogin(device, QStringLiteral("admin"), QStringLiteral("wrong"));
    QCOMPARE(device->loginErrorCode, code);
    QCOMPARE(int(device->GetDeviceStatus()), status);
}

int main(int argc, char *argv[])
{
    return TreesTest::run<tst_TreeEasyInstall>(argc, argv, "tst_treeeasyinstall");
}
#include "tst_treeeasyinstall.moc"
