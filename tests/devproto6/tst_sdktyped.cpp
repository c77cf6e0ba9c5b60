// The device SDK's typed request functions against the protocol device on loopback: a typed
// request on a function-style device puts the payload the packet-style request of the plug-in
// puts, and a packet-style device refuses it. The libraries export what their users resolve.
#include "DevicePeer.h"
#include "NVSDKExports.h"
#include "NVSDKTypedExports.h"
#include "SdkRecords.h"
#include "TestRequire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Sends the same search through two SDK handles, one taking typed requests and one taking
// key-value packets, and compares the payloads the device logged. Each handle is created, given
// its type, connected and logged in before it searches, and is deleted at the end. List builds the
// key-value arguments, while request and payloadOf select and decode the device's JSON records.
// The other tests need no device: one passes null handles, the other counts exported symbols with
// nm.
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

// A record without a payload gives an empty array, which then fails the size comparison.
QByteArray payloadOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("payload_hex")).toString().toLatin1());
}

// The code is captured by value because the returned function outlives this call; a reference
// would dangle.
std::function<bool(const QJsonObject &)> request(uint32_t code)
{
    return [code](const QJsonObject &r) {
        return r.value(QStringLiteral("dir")).toString() == QLatin1String("in")
            && uint32_t(r.value(QStringLiteral("words")).toArray().at(0).toDouble()) == code;
    };
}

// The exported functions of `kind` (" T " text symbols) whose names start with `prefix`.
QStringList exported(const QString &library, const QString &prefix)
{
    // A defined symbol prints as address, type and name, hence the three parts. Names are not
    // demangled, so C++ functions, which start with _Z, never match these prefixes. If nm fails to
    // run, the list is empty and the caller's count check fails.
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), library});
    if (!nm.waitForFinished(30000))
        return {};
    QStringList names;
    for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts.at(1) == QLatin1String("T") && parts.at(2).startsWith(prefix))
            names << parts.at(2);
    }
    return names;
}

} // namespace

class tst_SdkTyped : public QObject
{
    Q_OBJECT

private slots:
    void timelineMatchesThePacketRequest()
    {
        DevicePeer device;
        QString error;
        if (!device.start({}, &error))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start: ") + error);
        // Kept in a variable because the list below takes a raw pointer into it.
        const QByteArray port = QByteArray::number(device.port());
        List connection({{"SOCKET_TYPE", "2"}, {"ADDRESS", "127.0.0.1"}, {"PORT", port.constData()}});

        // Type 1 makes the handle function-style and type 0 packet-style. Both connect with the
        // same parameters, so a difference in payload comes from the style alone.
        clsNVSDK *typed = CreateSDKEx(2);
        SetSDKType(typed, 1);
        const int typedId = CreateDevice(typed, &connection.keys);
        QVERIFY(typedId >= 0);
        clsNVSDK *packets = CreateSDKEx(2);
        SetSDKType(packets, 0);
        const int packetId = CreateDevice(packets, &connection.keys);
        QVERIFY(packetId >= 0);

        // The search object's day of minutes from 2026-03-02 00:00 UTC, no overlapped section.
        const uint32_t start = 1772409600;
        _st_req_timeline record {};
        record.request_id = 77;
        record.interval = 0;
        record.start_time = start;
        record.end_time = start + 86400;
        record.overlap_id = uint32_t(-1);
        // Command connections carry the session of a login.
        QVERIFY(req_login(typed, typedId, "admin", "secret", 1, 0, false));
        QVERIFY(device.waitFor([](const QJsonObject &r) {
            return r.value(QStringLiteral("label")).toString() == QLatin1String("login");
        }));
        // The session reaches the device's connections on its own thread: ask until one goes.
        bool sent = false;
        // At most 50 tries of 200 ms, about ten seconds. req_timeline answers true even while
        // nothing reaches the device, so its result alone does not end the loop. Several requests
        // may be logged in the end.
        for (int i = 0; i < 50 && !sent; ++i) {
            QVERIFY(req_timeline(typed, typedId, &record));
            sent = device.waitFor(request(0x2000), 1, 200);
        }
        QVERIFY(sent);
        List login({{"USE_SSL", "FALSE"}, {"COMMAND", "1"}});
        // A zeroed block with the user name at byte 4 and the password at byte 36, so both texts
        // end in a zero. The test does not free it after handing it to RequestCmd.
        char *credentials = new char[96]();
        credentials[0] = 1;
        memcpy(credentials + 4, "admin", 5);
        memcpy(credentials + 36, "secret", 6);
        QVERIFY(RequestCmd(packets, packetId, &login.keys, credentials, nullptr));
        // The typed handle has logged in already, so a second login record is the one from this
        // handle.
        QVERIFY(device.waitFor(
            [](const QJsonObject &r) { return r.value(QStringLiteral("label")).toString() == QLatin1String("login"); },
            2));
        // Counted before the packet-style requests begin, so the wait below is met only by a new
        // one.
        const int typedCount = device.select(request(0x2000)).size();
        char *payload = new char[60]();
        // Seven words fill 28 of the 60 bytes and the rest stays zero. The id is 78 where the
        // typed record has 77, which tells the two requests apart in the log.
        const uint32_t words[] = {78, 0, 60, start, start + 86400, uint32_t(-1), uint32_t(-1)};
        memcpy(payload, words, sizeof words);
        sent = false;
        for (int i = 0; i < 50 && !sent; ++i) {
            // Each try hands over a fresh copy, as a block given to RequestCmd is not used again
            // here. The template itself stays with the test and is deleted after the loop.
            char *copy = new char[60];
            memcpy(copy, payload, 60);
            List timeline({{"COMMAND", "8192"}});
            QVERIFY(RequestCmd(packets, packetId, &timeline.keys, copy, nullptr));
            sent = device.waitFor(request(0x2000), typedCount + 1, 200);
        }
        delete[] payload;
        QVERIFY(sent);
        const auto lines = device.select(request(0x2000));
        QCOMPARE(payloadOf(lines.first()).size(), 60);
        // Skips the first word, the request id, which differs on purpose. Everything after it must
        // be identical.
        QCOMPARE(payloadOf(lines.first()).mid(4), payloadOf(lines.last()).mid(4));

        // A packet-style device refuses the typed form (its payload freed: see ASan builds).
        QVERIFY(!req_timeline(packets, packetId, &record));
        // A null record and a device id that was not created are refused as well, on the handle
        // that has just worked.
        QVERIFY(!req_timeline(typed, typedId, nullptr));
        QVERIFY(!req_timeline(typed, typedId + 100, &record));

        // The text and VA searches differ only in their command.
        const size_t size = sizeof(_st_req_meta_search) + sizeof(_st_req_meta_entry);
        // A header with room for exactly one entry behind it, so count must stay 1. The block is
        // zeroed, which leaves "TOTAL" terminated.
        std::unique_ptr<char[]> search(new char[size]());
        auto *meta = reinterpret_cast<_st_req_meta_search *>(search.get());
        meta->fields[0] = 9;
        meta->fields[2] = start;
        meta->fields[3] = start + 3600;
        meta->count = 1;
        meta->entry(0)->field1 = 2;
        meta->entry(0)->field3 = 5;
        memcpy(meta->entry(0)->text, "TOTAL", 5);
        // Sent once without a retry loop, because the session is known to have reached this
        // handle's connections by now.
        QVERIFY(req_text_search(typed, typedId, meta));
        QVERIFY(req_va_event_search(typed, typedId, meta));
        QVERIFY(device.waitFor(request(0x2300)));
        QVERIFY(device.waitFor(request(0x2102)));
        const QByteArray text = payloadOf(device.select(request(0x2300)).first());
        QCOMPARE(text.size(), 60 + 1080);
        // Both calls send the same record, so here the whole payload is compared, id included.
        QCOMPARE(payloadOf(device.select(request(0x2102)).first()), text);

        QVERIFY(DeleteSDK(packets));
        QVERIFY(DeleteSDK(typed));
    }

    void nullHandleRefusesEverything()
    {
        // The first calls pass valid records, so only the missing handle can be the reason for the
        // refusal.
        _st_req_timeline timeline {};
        _st_req_play_control play {};
        QVERIFY(!req_timeline(nullptr, 0, &timeline));
        QVERIFY(!req_play_control_start(nullptr, 0, &play));
        QVERIFY(!req_play_control_preview(nullptr, 0, &play));
        QVERIFY(!req_alarm_status(nullptr, 0, 1));
        QVERIFY(!req_record_status(nullptr, 0, 1));
        QVERIFY(!req_discovery(nullptr, 0, 1, 2));
        QVERIFY(!req_login(nullptr, 0, "admin", "secret", 0, 0, false));
        QVERIFY(!req_device_info(nullptr, 0));
        QVERIFY(!req_stop_live_stream(nullptr, 0));
        QVERIFY(!req_text_search(nullptr, 0, nullptr));
        QVERIFY(!req_va_event_search(nullptr, 0, nullptr));
        QVERIFY(!req_ptz_control(nullptr, 0, nullptr));
    }

    // What the users resolve by name: 53 typed functions; the plug-in's 35 search, 22 export
    // and 11 setup functions, and no search form of OpenStreamEx.
    void librariesExportTheirFamilies()
    {
        if (const QString missing = TestRequire::missingTool({QStringLiteral("nm")}); !missing.isEmpty())
            RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
        // The counts are exact, so adding or removing an exported function of a family means
        // changing the number here.
        QCOMPARE(exported(QStringLiteral(NVSDK_LIBRARY), QStringLiteral("req_")).size(), 53);
        const QString plugin = QStringLiteral(DEVPROTO6_PLUGIN);
        const QStringList search = exported(plugin, QStringLiteral("XDISEARCH_"));
        QCOMPARE(search.size(), 35);
        // The count alone would still pass if this name had taken the place of another.
        QVERIFY(!search.contains(QStringLiteral("XDISEARCH_OpenStreamEx")));
        QCOMPARE(exported(plugin, QStringLiteral("XDIEXPORT_")).size(), 22);
        QCOMPARE(exported(plugin, QStringLiteral("XDISETUP_")).size(), 11);
    }
};

QTEST_GUILESS_MAIN(tst_SdkTyped)
#include "tst_sdktyped.moc"
