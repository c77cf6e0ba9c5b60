// The device records easy install makes of a device's parameter record, and the engine's idle
// stop, without any network.
#include "EasyInstall/EasyInstallEx.h"

#include <QSignalSpy>
#include <QtTest>

class tst_EasyInstallItems : public QObject
{
    Q_OBJECT

private slots:
    void sdkDecoderGetsChannelsThenMonitors();
    void filterByOemCode_data();
    void filterByOemCode();
    void codecIds_data();
    void codecIds();
    void kindByModelType_data();
    void kindByModelType();
    void cameraGetsStreamProfiles();
    void stopWithoutStartDoesNothing();
    void cleanupTestCase();
};

// The facade the engine took lives in a static holder; the program empties it at exit, so does this.
void tst_EasyInstallItems::cleanupTestCase()
{
    DevFindersingleton<DevFinder>::m_single.reset();
}

void tst_EasyInstallItems::sdkDecoderGetsChannelsThenMonitors()
{
    QDeviceInfo info;
    info.vendor = DEVICE_VENDOR_SDK;
    info.modelType = DISCOVERY_DEV_DECODER;
    info.maxChannel = 16;
    info.maxMonitor = 2;
    const TySpDeviceInfo device = QEasyInstallEx::makeDeviceRecord(info, 0);
    QVERIFY(device);
    QCOMPARE(int(device->GetDeviceType()), int(PX_DEVICE_DOROZE_SDK_DECODER));
    QCOMPARE(device->GetModelType(), QStringLiteral("KaModel2"));
    QCOMPARE(device->GetXDIModelID(), 11);
    QCOMPARE(device->GetXDIProtocolID(), 6);
    QCOMPARE(device->childDevices.size(), 18);
    for (int c = 0; c < 16; ++c) {
        QCOMPARE(device->childDevices.at(c)->GetDeviceName(), QStringLiteral("Cam %1").arg(c + 1, 2, 10, QLatin1Char('0')));
        QCOMPARE(int(device->childDevices.at(c)->GetDeviceType()), int(PX_DEVICE_VAROD_SDK_NVR_CAM));
        QCOMPARE(device->childDevices.at(c)->GetDeviceChannel(), c);
    }
    QCOMPARE(device->childDevices.at(16)->GetDeviceName(), QStringLiteral("Monitor 01"));
    QCOMPARE(device->childDevices.at(17)->GetDeviceName(), QStringLiteral("Monitor 02"));
    QCOMPARE(int(device->childDevices.at(17)->GetDeviceType()), int(PX_DEVICE_DOROZE_SDK_MONITOR));
    QCOMPARE(device->childDevices.at(17)->GetDeviceChannel(), 1);
    QCOMPARE(device->GetStreamInfoCount(), 0);
}

void tst_EasyInstallItems::filterByOemCode_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<quint32>("oemCode");
    QTest::addColumn<int>("children"); // -1: no record

    // A 64-channel recorder: by broadcast it is left to the device SDK, except under 0x0D.
    QTest::newRow("broadcast 64") << 0 << 1 << "NR-64" << 0u << -1;
    QTest::newRow("sdk 64") << 2 << 1 << "NR-64" << 0u << 64;
    QTest::newRow("broadcast 64 under 0x0D") << 0 << 1 << "NR-64" << 0x0D000000u << 32;
    QTest::newRow("sdk 16 recorder") << 2 << 1 << "NR-16" << 0u << -1;
    QTest::newRow("RSK- inside the name") << 0 << 1 << "XRSK-4" << 0u << -1;
}

void tst_EasyInstallItems::filterByOemCode()
{
    QFETCH(int, vendor);
    QFETCH(int, type);
    QFETCH(QString, modelName);
    QFETCH(quint32, oemCode);
    QFETCH(int, children);
    QDeviceInfo info;
    info.vendor = _DEVICE_VENDOR(vendor);
    info.modelType = _DISCOVERY_DEV_TYPE(type);
    info.modelName = modelName;
    info.modelTypeText = QStringLiteral("KdModel");
    info.maxChannel = modelName.contains(QLatin1String("64")) ? 64 : 16;
    const TySpDeviceInfo device = QEasyInstallEx::makeDeviceRecord(info, oemCode);
    if (children < 0) {
        QVERIFY(!device);
        return;
    }
    QVERIFY(device);
    QCOMPARE(device->childDevices.size(), children);
    QCOMPARE(int(device->GetDeviceMaxChannel()), children);
}

void tst_EasyInstallItems::codecIds_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("id");
    QTest::newRow("H264") << "H264" << 3;
    QTest::newRow("H.264 with a dot") << "H.264" << 0;
    QTest::newRow("H265") << "H265" << 4;
    QTest::newRow("MJPEG") << "MJPEG" << 1;
    QTest::newRow("MPEG4") << "MPEG4" << 2;
    QTest::newRow("lower case") << "h264" << 0;
}

void tst_EasyInstallItems::codecIds()
{
    QFETCH(QString, codec);
    QFETCH(int, id);
    QCOMPARE(QEasyInstallEx::codecId(codec), id);
}

void tst_EasyInstallItems::kindByModelType_data()
{
    QTest::addColumn<QString>("modelType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<int>("children");
    QTest::newRow("KaModel3") << "KaModel3" << 2 << 6 << 0;
    QTest::newRow("KdModel") << "KdModel" << 4 << 7 << 4;
    QTest::newRow("KdModel2") << "KdModel2" << 6 << 8 << 4;
    QTest::newRow("ONVIF") << "ONVIF" << 3 << 9 << 0;
    QTest::newRow("unknown stays 0") << "kdmodel" << 0 << 0 << 0;
}

void tst_EasyInstallItems::kindByModelType()
{
    QFETCH(QString, modelType);
    QFETCH(int, kind);
    QFETCH(int, modelId);
    QFETCH(int, children);
    QDeviceInfo info;
    info.modelTypeText = modelType;
    info.maxChannel = 4;
    const TySpDeviceInfo device = QEasyInstallEx::makeDeviceRecord(info, 0);
    QVERIFY(device);
    QCOMPARE(int(device->GetDeviceType()), kind);
    QCOMPARE(int(device->GetXDIModelID()), modelId);
    QCOMPARE(device->GetManufactureID(), 1);
    QCOMPARE(device->childDevices.size(), children);
    if (kind == 4)
        QCOMPARE(int(device->childDevices.at(0)->GetDeviceType()), int(PX_DEVICE_DOROZE_NVR_CAM));
    if (kind == 6)
        QCOMPARE(int(device->childDevices.at(3)->GetDeviceType()), int(PX_DEVICE_CHILD_CAMERA));
}

void tst_EasyInstallItems::cameraGetsStreamProfiles()
{
    QDeviceInfo info;
    info.modelTypeText = QStringLiteral("KaModel3");
    info.address = QStringLiteral("127.0.1.11");
    info.loginId = QStringLiteral("admin");
    _STREAMINFO first;
    first.uri = QStringLiteral("rtsp://127.0.1.11/s1");
    first.codec = QStringLiteral("H264");
    first.streamIndex = 0;
    _STREAMINFO second;
    second.uri = QStringLiteral("rtsp://127.0.1.11/s2");
    second.codec = QStringLiteral("H.264");
    second.streamIndex = 1;
    info.setStreamInfo(0, first);
    info.setStreamInfo(1, second);
    const TySpDeviceInfo device = QEasyInstallEx::makeDeviceRecord(info, 0);
    QVERIFY(device);
    QCOMPARE(device->GetStreamInfoCount(), 2);
    _DEVICE_STREAM_INFO profile;
    QVERIFY(device->GetStreamInfo(0, profile));
    QCOMPARE(profile.strUrl, first.uri);
    QCOMPARE(profile.nCodecID, 3);
    QVERIFY(device->GetStreamInfo(1, profile));
    QCOMPARE(profile.nCodecID, 0);
    QVERIFY(device->GetStreamUrlXml().contains(QStringLiteral("rtsp://127.0.1.11/s2")));
    QCOMPARE(device->GetAddress(), info.address);
    QCOMPARE(device->GetDeviceMaxChannel(), 1u);
    QVERIFY(device->childDevices.isEmpty());
}

void tst_EasyInstallItems::stopWithoutStartDoesNothing()
{
    QEasyInstallEx engine(nullptr);
    QSignalSpy stopped(&engine, &QEasyInstall::signalEasyInstallStop);
    engine.stop();
    engine.stop();
    QCOMPARE(stopped.count(), 0);
    QVERIFY(!engine.isRunning());
}

QTEST_GUILESS_MAIN(tst_EasyInstallItems)
#include "tst_easyinstallitems.moc"
