// The device and its table over a network manager of the test's own (FakeNetwork.h): connection
// settings, ids, the routing table, find-or-create, refusals with their payload freed (run under
// AddressSanitizer, whose leak check sees a payload nobody freed), the session spread to the kept
// connections, and the device's end, which closes every connection it made and takes each out of
// the manager's table.
#include "DeviceManager.h"
#include "FakeNetwork.h"
#include "NVSDK.h"
#include "SdkRecords.h"

#include <QTest>

#include <algorithm>
#include <thread>

namespace {

using Settings = std::map<std::string, std::string>;

Settings direct()
{
    return {{"ADDRESS", "127.0.0.1"}, {"PORT", "9000"}, {"LOGIN_ID", "admin"}, {"LOGIN_PW", "pw-7"}};
}

Settings relay()
{
    return {{"SOCKET_TYPE", "8"},         {"ZOVERO_ADDRESS", "127.0.0.1"}, {"ZOVERO_ID", "DEV-1"},
            {"ZOVERO_PORT", "9100"},      {"LOGIN_ID", "admin"},           {"LOGIN_PW", "pw-7"},
            {"P2P_LOGIN_PW", "other-pw"}, {"ADDRESS", "10.0.0.1"}};
}

char *payload(size_t size = 32)
{
    return new char[size]();
}

bool request(clsDevice &device, const Settings &map, char *data = nullptr)
{
    return device.requestCommand(map, data ? data : payload(), nullptr);
}

} // namespace

class tst_DeviceTable : public QObject
{
    Q_OBJECT

private slots:
    void routing_data()
    {
        QTest::addColumn<uint>("connectType");
        QTest::addColumn<uint>("command");
        QTest::addColumn<uint>("sub");
        QTest::addColumn<uint>("wantType");
        QTest::addColumn<uint>("wantKind");
        struct Row
        {
            uint command;
            uint kind;
        };
        const Row rows[] = {
            {1, 5},       {2, 0},       {3, 0},       {5, 0},       {7, 0},      {8, 0},      {9, 0},      {0xa, 0},
            {0xb, 0},     {0xc, 0},     {0xd, 0},     {0xe, 0},     {4, 2},      {0x1100, 2}, {0x2000, 0}, {0x2100, 2},
            {0x2101, 2},  {0x2102, 2},  {0x2200, 7},  {0x2300, 2},  {0x2400, 2}, {0x3000, 3}, {0x4000, 4}, {0x4001, 4},
            {0x4002, 4},  {0x4100, 0},  {0x4101, 0},  {0x5000, 2},  {0x5001, 2}, {0x5002, 2}, {0x5003, 2}, {0x5200, 2},
            {0x5201, 2},  {0x5800, 0},  {0x6000, 2},  {0x7000, 0},  {0x8000, 0}, {0x9000, 0}, {0x9001, 0}, {0x10000, 0},
            {0x10001, 0}, {0x20000, 0}, {0x20001, 0}, {0x30000, 0},
        };
        for (uint type : {2u, 8u}) {
            for (const Row &row : rows)
                QTest::addRow("type %u, 0x%x", type, row.command) << type << row.command << 0u << type << row.kind;
            // The frame request by its sub-command: 0 and 4 live, 1 search, 2 export, others command.
            const uint frameKinds[] = {1, 3, 4, 0, 1, 0};
            for (uint sub = 0; sub <= 5; ++sub)
                QTest::addRow("type %u, 0x1000 sub %u", type, sub) << type << 0x1000u << sub << type << frameKinds[sub];
        }
        QTest::newRow("discovery of a relay device") << 8u << 0x8000000u << 0u << 1u << 0u;
        QTest::newRow("discovery of a direct device") << 2u << 0x8000000u << 0u << 1u << 0u;
        QTest::newRow("code 6 of a relay device") << 8u << 6u << 0u << 2u << 0u;
        QTest::newRow("code 0 of a relay device") << 8u << 0u << 0u << 2u << 0u;
    }

    void routing()
    {
        QFETCH(uint, connectType);
        QFETCH(uint, command);
        QFETCH(uint, sub);
        QFETCH(uint, wantType);
        QFETCH(uint, wantKind);
        const uint64_t routed = clsDevice::cvtPayloadToSocketType(connectType, command, sub);
        QCOMPARE(uint(routed >> 32), wantType);
        QCOMPARE(uint(routed & 0xFFFFFFFFu), wantKind);
    }

    void settings_data()
    {
        QTest::addColumn<QVariantMap>("changes"); // an empty value removes the key
        QTest::addColumn<bool>("base8");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("connectType");
        QTest::addColumn<int>("port");
        const QString longText(256, QLatin1Char('a'));
        const QString fullText(255, QLatin1Char('a'));
        QTest::newRow("direct") << QVariantMap {} << false << true << 2 << 9000;
        QTest::newRow("port 70000 keeps its low 16 bits")
            << QVariantMap {{"PORT", "70000"}} << false << true << 2 << 4464;
        QTest::newRow("no port passes") << QVariantMap {{"PORT", ""}} << false << true << 2 << 0;
        QTest::newRow("empty address") << QVariantMap {{"ADDRESS", ""}} << false << false << 2 << 9000;
        QTest::newRow("255-character password") << QVariantMap {{"LOGIN_PW", fullText}} << false << true << 2 << 9000;
        // A cut password or address would silently reach the wrong place.
        QTest::newRow("256-character password") << QVariantMap {{"LOGIN_PW", longText}} << false << false << 2 << 9000;
        QTest::newRow("256-character address") << QVariantMap {{"ADDRESS", longText}} << false << false << 2 << 9000;
        QTest::newRow("relay") << QVariantMap {} << true << true << 8 << 0;
        QTest::newRow("relay without password") << QVariantMap {{"LOGIN_PW", ""}} << true << false << 8 << 0;
        QTest::newRow("relay without its id") << QVariantMap {{"ZOVERO_ID", ""}} << true << false << 8 << 0;
        QTest::newRow("relay without address passes") << QVariantMap {{"ADDRESS", ""}} << true << true << 8 << 0;
        QTest::newRow("peer-to-peer without its fields")
            << QVariantMap {{"SOCKET_TYPE", "7"}} << false << false << 7 << 9000;
        QTest::newRow("peer-to-peer") << QVariantMap {{"SOCKET_TYPE", "7"},
                                                      {"P2P_PEER_ID", "p"},
                                                      {"P2P_LOGIN_ID", "i"},
                                                      {"P2P_LOGIN_PW", "w"}}
                                      << false << true << 7 << 9000;
    }

    // No "SOCKET_TYPE" gives 2; the port keeps its low 16 bits and never refuses a device.
    void settings()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(bool, base8);
        QFETCH(bool, valid);
        QFETCH(int, connectType);
        QFETCH(int, port);
        Settings map = base8 ? relay() : direct();
        if (base8)
            map.erase("PORT");
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (it.value().toString().isEmpty())
                map.erase(it.key().toStdString());
            else
                map[it.key().toStdString()] = it.value().toString().toStdString();
        }
        FakeNetwork network;
        clsDeviceManager table(&network);
        clsDevice device(map, &table);
        QCOMPARE(device.isValidConnInfo(), valid);
        QCOMPARE(device.getConnectInfo().connect_type, connectType);
        QCOMPARE(int(device.getConnectInfo().port), port);
        QCOMPARE(table.createDevice(map), valid ? 0 : -1);
    }

    // Ids run 0, 1; a refused device uses none; a deleted id is not given again.
    void ids()
    {
        FakeNetwork network;
        clsDeviceManager table(&network);
        QCOMPARE(table.createDevice(direct()), 0);
        QCOMPARE(table.createDevice({{"PORT", "1"}}), -1);
        QCOMPARE(table.createDevice(direct()), 1);
        QVERIFY(table.deleteDevice(0));
        QVERIFY(!table.getDevice(0));
        QCOMPARE(table.createDevice(direct()), 2);
        QVERIFY(!table.deleteDevice(0));
        QVERIFY(!table.deleteDevice(7));
        // The receivers go even for an id no device has.
        QCOMPARE(int(network.removals().count(7)), 3);
    }

    void styles_data()
    {
        QTest::addColumn<int>("sdkType");
        QTest::addColumn<QString>("style"); // "SDK_TYPE" of the request; empty: none
        QTest::addColumn<bool>("accepted");
        QTest::newRow("raw device, raw request") << 0 << "" << true;
        QTest::newRow("raw device, marked raw") << 0 << "SDK_TYPE_PKT" << true;
        QTest::newRow("raw device, typed request") << 0 << "SDK_TYPE_FUNC" << false;
        QTest::newRow("typed device, raw request") << 1 << "" << false;
        QTest::newRow("typed device, marked raw") << 1 << "SDK_TYPE_PKT" << false;
        QTest::newRow("typed device, typed request") << 1 << "SDK_TYPE_FUNC" << true;
        QTest::newRow("style 2, raw request") << 2 << "" << false;
        QTest::newRow("style 2, typed request") << 2 << "SDK_TYPE_FUNC" << false;
    }

    // A refused request creates nothing, queues nothing and frees its payload (the leak check).
    void styles()
    {
        QFETCH(int, sdkType);
        QFETCH(QString, style);
        QFETCH(bool, accepted);
        FakeNetwork network;
        clsDeviceManager table(&network);
        table.setSDKType(_sdk_type(sdkType));
        const int id = table.createDevice(direct());
        Settings map {{"COMMAND", "2"}};
        if (!style.isEmpty())
            map["SDK_TYPE"] = style.toStdString();
        QCOMPARE(request(*table.getDevice(id), map), accepted);
        QCOMPARE(network.sends().size(), size_t(accepted ? 1 : 0));
        QCOMPARE(network.made().size(), size_t(accepted ? 1 : 0));
    }

    // Refusals of the device itself: no "COMMAND", and a peer-to-peer device (kind 6) for which
    // the library builds no connection. Both free the payload and queue nothing.
    void refusals()
    {
        FakeNetwork network;
        clsDeviceManager table(&network);
        const int id = table.createDevice(direct());
        QVERIFY(!request(*table.getDevice(id), {{"SUB_COMMAND", "1"}}));
        const int p2p = table.createDevice({{"SOCKET_TYPE", "7"},
                                            {"ADDRESS", "a"},
                                            {"P2P_PEER_ID", "p"},
                                            {"P2P_LOGIN_ID", "i"},
                                            {"P2P_LOGIN_PW", "w"}});
        QVERIFY(p2p >= 0);
        QVERIFY(!request(*table.getDevice(p2p), {{"COMMAND", "2"}}));
        QVERIFY(network.sends().empty());
        QVERIFY(network.made().empty());
    }

    // Command connections are made per request; event requests share one kept connection; a
    // thumbnail request replaces the previous thumbnail connection (closed and taken out of the
    // manager's table). The request reaches the manager unchanged, with the socket's index.
    void connectionsByKind()
    {
        FakeNetwork network;
        clsDeviceManager table(&network);
        const std::shared_ptr<clsDevice> device = table.getDevice(table.createDevice(direct()));
        QVERIFY(request(*device, {{"COMMAND", "2"}}));
        QVERIFY(request(*device, {{"COMMAND", "2"}}));
        QVERIFY(request(*device, {{"COMMAND", "8448"}}));
        QVERIFY(request(*device, {{"COMMAND", "8448"}, {"EXTRA", "x"}}));
        QCOMPARE(network.made(SOCKET_TYPE_COMMAND).size(), size_t(2));
        QCOMPARE(network.made(SOCKET_TYPE_EVENT).size(), size_t(1));
        const std::vector<FakeSend> sends = network.sends();
        QCOMPARE(sends[2].index, sends[3].index);
        QCOMPARE(sends[3].request, (Settings {{"COMMAND", "8448"}, {"EXTRA", "x"}}));

        QVERIFY(request(*device, {{"COMMAND", "8704"}}, payload(452)));
        QVERIFY(request(*device, {{"COMMAND", "8704"}}, payload(452)));
        const auto thumbnails = network.made(SOCKET_TYPE_THUMBNAIL);
        QCOMPARE(thumbnails.size(), size_t(2));
        QVERIFY(thumbnails[0]->destroyed());
        QVERIFY(!thumbnails[1]->destroyed());
        QVERIFY(network.deleted().count(thumbnails[0]->get_socket_index()));
        QVERIFY(!network.get_socket(thumbnails[0]->get_socket_index()));

        // Each new connection gets the device's address, port and session, and no connect.
        const auto event = network.made(SOCKET_TYPE_EVENT).front();
        QCOMPARE(event->get_address(), std::string("127.0.0.1"));
        QCOMPARE(int(event->get_port()), 9000);
        QCOMPARE(event->get_device_id(), 0);
        QCOMPARE(event->connects(), 0);
    }

    // A relay device's connections get the three relay keys only: the password stays with the device.
    void relayConnectionsGetOnlyTheRelayKeys()
    {
        FakeNetwork network;
        clsDeviceManager table(&network);
        const std::shared_ptr<clsDevice> device = table.getDevice(table.createDevice(relay()));
        QVERIFY(request(*device, {{"COMMAND", "8448"}}));
        const auto made = network.made();
        QCOMPARE(made.size(), size_t(1));
        QCOMPARE(made[0]->get_socket_connect_type(), SOCKET_CONNECT_ZOVERO);
        QCOMPARE(made[0]->extra(),
                 (Settings {{"ZOVERO_ADDRESS", "127.0.0.1"}, {"ZOVERO_ID", "DEV-1"}, {"ZOVERO_PORT", "9100"}}));
    }

    // A session starts with a keep-alive on the event connection (made for it) and reaches every
    // kept connection; on a typed device no keep-alive is queued; an empty id ends it.
    void sessionSpread()
    {
        FakeNetwork network;
        clsDeviceManager table(&network);
        const std::shared_ptr<clsDevice> device = table.getDevice(table.createDevice(direct()));
        QVERIFY(request(*device, {{"COMMAND", "4096"}, {"SUB_COMMAND", "1"}}));
        table.setDeviceSessionId(0, "S-9");
        QCOMPARE(device->getSessionId(), std::string("S-9"));
        const auto sends = network.sends();
        QCOMPARE(sends.size(), size_t(2));
        QCOMPARE(sends[1].request, (Settings {{"COMMAND", "4"}, {"USE_SSL", "FALSE"}}));
        QCOMPARE(network.made(SOCKET_TYPE_EVENT).size(), size_t(1));
        for (const auto &socket : network.made())
            QCOMPARE(socket->get_session_id(), std::string("S-9"));
        // A connection made later starts with the session.
        QVERIFY(request(*device, {{"COMMAND", "2"}}));
        QCOMPARE(network.made(SOCKET_TYPE_COMMAND).front()->get_session_id(), std::string("S-9"));

        table.setDeviceSessionId(0, "");
        QCOMPARE(network.made(SOCKET_TYPE_SEARCH).front()->get_session_id(), std::string());

        table.setSDKType(SDK_TYPE_FUNC);
        const std::shared_ptr<clsDevice> typed = table.getDevice(table.createDevice(direct()));
        const size_t before = network.sends().size();
        typed->setSessionId("S-10");
        QCOMPARE(network.sends().size(), before);
        QCOMPARE(typed->getSessionId(), std::string("S-10"));
    }

    // The session id a login connection announces reaches the device (on the table's thread) and
    // from there its other connections. A login announces twice, its probe's answer first: that
    // id starts nothing (no keep-alive, no event connection); the login's own answer does.
    void sessionFromTheLoginConnection()
    {
        FakeNetwork network;
        clsDeviceManager table(&network);
        const std::shared_ptr<clsDevice> device = table.getDevice(table.createDevice(direct()));
        QVERIFY(request(*device, {{"COMMAND", "1"}, {"USE_SSL", "FALSE"}}, payload(96)));
        network.made(SOCKET_TYPE_LOGIN).front()->announceSession("S-2");
        network.made(SOCKET_TYPE_LOGIN).front()->announceSession("S-3");
        // A request queued the moment the login's answer arrives (its waiter woken by the
        // answer's callbacks, before the strand has applied the id) already carries the session.
        QVERIFY(request(*device, {{"COMMAND", "2"}}));
        QCOMPARE(network.made(SOCKET_TYPE_COMMAND).back()->get_session_id(), std::string("S-3"));
        QTRY_COMPARE(device->getSessionId(), std::string("S-3"));
        // The keep-alive that follows opens the event connection with the session.
        QTRY_COMPARE(network.made(SOCKET_TYPE_EVENT).size(), size_t(1));
        QCOMPARE(network.made(SOCKET_TYPE_EVENT).front()->get_session_id(), std::string("S-3"));
        // The strand applies the ids in order: the probe's was handled before the session began.
        const auto keepAlives = [&network] {
            const auto sends = network.sends();
            return std::count_if(sends.begin(), sends.end(),
                                 [](const FakeSend &send) { return send.request.at("COMMAND") == "4"; });
        };
        QTRY_COMPARE(keepAlives(), 1L);
        QCOMPARE(device->getSessionId(), std::string("S-3"));

        // A later id of the same connection (no login asked for since) is a session again.
        network.made(SOCKET_TYPE_LOGIN).front()->announceSession("S-4");
        QTRY_COMPARE(device->getSessionId(), std::string("S-4"));
        QTRY_COMPARE(network.made(SOCKET_TYPE_EVENT).front()->get_session_id(), std::string("S-4"));
    }

    // The device's end closes every connection it made, kept or not yet answered, and takes each
    // out of the manager's table; an answered command connection the manager forgot is not
    // touched again.
    void deleteClosesEveryConnection()
    {
        FakeNetwork network;
        clsDeviceManager table(&network);
        const int id = table.createDevice(direct());
        std::shared_ptr<clsDevice> device = table.getDevice(id);
        for (const char *command : {"1", "2", "2", "4", "4096", "8704", "12288", "16384"})
            QVERIFY(request(*device, {{"COMMAND", command}}));
        const auto made = network.made();
        QCOMPARE(made.size(), size_t(8));
        network.forget(made[1]->get_socket_index()); // answered: the manager let it go
        QCOMPARE(device->socketIndexes().size(), size_t(8)); // the test still holds the forgotten one
        QVERIFY(table.deleteDevice(id));
        QVERIFY(!made[0]->destroyed()); // a holder (this test) keeps the device alive
        const std::weak_ptr<clsDevice> weak = device;
        device.reset();
        QVERIFY(weak.expired());
        for (const auto &socket : made) {
            QVERIFY(socket->destroyed());
            QVERIFY(!network.get_socket(socket->get_socket_index()));
        }
    }

    // Two threads asking for the event connection at once get one (found or made under the lock).
    void oneEventConnectionFromTwoThreads()
    {
        for (int round = 0; round < 20; ++round) {
            FakeNetwork network;
            clsDeviceManager table(&network);
            const std::shared_ptr<clsDevice> device = table.getDevice(table.createDevice(direct()));
            std::atomic<bool> go {false};
            const auto hammer = [&] {
                while (!go.load()) { }
                for (int i = 0; i < 50; ++i)
                    request(*device, {{"COMMAND", "8448"}});
            };
            std::thread a(hammer);
            std::thread b(hammer);
            go = true;
            a.join();
            b.join();
            QCOMPARE(network.made(SOCKET_TYPE_EVENT).size(), size_t(1));
            QCOMPARE(network.sends().size(), size_t(100));
        }
    }

    // The SDK handle's own refusals, before any device: no "COMMAND", an unknown id, a negative id.
    void handleRefusals()
    {
        clsNVSDK sdk(1);
        QVERIFY(!sdk.RequestCmd(0, {{"COMMAND", "2"}}, payload(), nullptr));
        const int id = sdk.CreateDevice(direct());
        QCOMPARE(id, 0);
        QVERIFY(!sdk.RequestCmd(id, {{"SUB_COMMAND", "0"}}, payload(), nullptr));
        QVERIFY(!sdk.DeleteDevice(-1));
        QVERIFY(!sdk.DeleteDevice(5));
        QCOMPARE(QByteArray(sdk.GetSDKVersion()), QByteArray("0.0.1.0"));
        QVERIFY(!sdk.req_device_info(id)); // a raw device refuses typed requests
        QVERIFY(!sdk.req_start_live_stream(id, nullptr));
        QVERIFY(!sdk.req_device_info(9));
        sdk.SetSDKType(SDK_TYPE_FUNC);
        const int typed = sdk.CreateDevice(direct());
        _st_req_frame_list empty {};
        QVERIFY(!sdk.req_start_play_stream(typed, &empty)); // no entries
        QVERIFY(!sdk.RequestCmd(typed, {{"COMMAND", "2"}}, payload(), nullptr));
        QVERIFY(sdk.DeleteDevice(id));
        QVERIFY(!sdk.DeleteDevice(id));
    }

    // RequestCmd and DeleteDevice at once from two threads, devices coming and going (the device
    // address has no listener, so the connections fail and report): no crash, no leak, and the
    // handle then ends with whatever is left.
    void requestsAndDeletesTogether()
    {
        clsNVSDK sdk(2);
        std::atomic<bool> stop {false};
        std::atomic<int> lastId {-1};
        Settings settings = direct();
        settings["PORT"] = "1";
        std::thread requester([&] {
            while (!stop.load()) {
                const int id = lastId.load();
                sdk.RequestCmd(id, {{"COMMAND", "2"}}, payload(), nullptr);
                sdk.RequestCmd(id, {{"COMMAND", "8448"}}, payload(164), nullptr);
                sdk.SetDeviceSessionID(id, "S-1");
            }
        });
        for (int i = 0; i < 200; ++i) {
            const int id = sdk.CreateDevice(settings);
            sdk.SetResponseFunction(
                id, [](_KeyToValues &, void *) {}, nullptr);
            lastId = id;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            QVERIFY(sdk.DeleteDevice(id));
        }
        stop = true;
        requester.join();
    }
};

QTEST_GUILESS_MAIN(tst_DeviceTable)
#include "tst_devicetable.moc"
