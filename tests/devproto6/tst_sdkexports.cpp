// The device SDK's exported functions as their users call them: handle first, lists copied
// (the first of repeated keys counts), ids never given twice, refused requests false.
#include "NVSDKExports.h"

#include <QTcpServer>
#include <QTest>

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

struct List
{
    explicit List(std::initializer_list<std::pair<const char *, const char *>> pairs)
        : keys(20, 1024)
    {
        for (const auto &pair : pairs)
            keys.insert(pair.first, pair.second);
    }
    _KeyToValues keys;
};

} // namespace

class tst_SdkExports : public QObject
{
    Q_OBJECT

private slots:
    void nullHandle()
    {
        QVERIFY(DeleteSDK(nullptr));
        QVERIFY(!GetSDKVersion(nullptr));
        List device({{"ADDRESS", "127.0.0.1"}});
        QCOMPARE(CreateDevice(nullptr, &device.keys), -1);
        QVERIFY(!DeleteDevice(nullptr, 0));
        List request({{"COMMAND", "2"}});
        QVERIFY(!RequestCmd(nullptr, 0, &request.keys, new char[32](), nullptr));
    }

    void idsAreNeverGivenTwice()
    {
        clsNVSDK *sdk = CreateSDKEx(2);
        QVERIFY(sdk);
        QCOMPARE(QByteArray(GetSDKVersion(sdk)), QByteArray("0.0.1.0"));
        SetSDKType(sdk, 0);
        List device({{"ADDRESS", "127.0.0.1"}, {"PORT", "9"}});
        QCOMPARE(CreateDevice(sdk, &device.keys), 0);
        QCOMPARE(CreateDevice(sdk, &device.keys), 1);
        QVERIFY(DeleteDevice(sdk, 0));
        QVERIFY(!DeleteDevice(sdk, 0));
        QVERIFY(!DeleteDevice(sdk, -1));
        QCOMPARE(CreateDevice(sdk, &device.keys), 2);
        // A relay device without its registration id is refused.
        List relay({{"SOCKET_TYPE", "8"}, {"ZOVERO_ADDRESS", "127.0.0.1"}, {"LOGIN_ID", "a"}, {"LOGIN_PW", "b"}});
        QCOMPARE(CreateDevice(sdk, &relay.keys), -1);
        QVERIFY(DeleteSDK(sdk));
    }

    // Under AddressSanitizer a payload that a refused request did not free shows as a leak.
    void refusedRequestsFreeTheirPayload()
    {
        clsNVSDK *sdk = CreateSDKEx(2);
        List device({{"ADDRESS", "127.0.0.1"}, {"PORT", "9"}});
        QCOMPARE(CreateDevice(sdk, &device.keys), 0);
        List noCommand({{"SUB_COMMAND", "0"}});
        QVERIFY(!RequestCmd(sdk, 0, &noCommand.keys, new char[32](), nullptr));
        List request({{"COMMAND", "2"}});
        QVERIFY(!RequestCmd(sdk, 5, &request.keys, new char[32](), nullptr));
        // A typed request on a packet-style device.
        List typed({{"COMMAND", "2"}, {"SDK_TYPE", "SDK_TYPE_FUNC"}});
        QVERIFY(!RequestCmd(sdk, 0, &typed.keys, new char[32](), nullptr));
        QVERIFY(!RequestCmd(sdk, 0, nullptr, new char[32](), nullptr));
        DeleteSDK(sdk);
    }

    // The first "PORT" counts: the request reaches the listener named first.
    void firstOfRepeatedKeysCounts()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QByteArray port = QByteArray::number(server.serverPort());
        clsNVSDK *sdk = CreateSDKEx(2);
        SetSDKType(sdk, 0);
        List device({{"ADDRESS", "127.0.0.1"}, {"PORT", port.constData()}, {"PORT", "1"}});
        const int id = CreateDevice(sdk, &device.keys);
        QCOMPARE(id, 0);
        List request({{"USE_SSL", "FALSE"}, {"COMMAND", "1"}});
        QVERIFY(RequestCmd(sdk, id, &request.keys, new char[96](), nullptr));
        QVERIFY(server.waitForNewConnection(5000));
        DeleteSDK(sdk);
    }

    void registrationBeforeTheDeviceExists()
    {
        clsNVSDK *sdk = CreateSDKEx(2);
        SetResponseFunction(
            sdk, 7, [](_KeyToValues &, void *) {}, nullptr);
        SetConnectNotify(sdk, 7, [](_KeyToValues &) {});
        SetDisconnectNotify(sdk, 7, [](_KeyToValues &) {});
        SetDeviceSessionID(sdk, 7, "session");
        SetDeviceSessionID(sdk, 7, nullptr);
        QVERIFY(DeleteSDK(sdk));
    }
};

QTEST_GUILESS_MAIN(tst_SdkExports)
#include "tst_sdkexports.moc"
