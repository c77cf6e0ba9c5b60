// The live family as the program resolves it from the built plug-in: its 40 functions and no
// more, and the PTZ, event, audio, status and configuration functions against the protocol device.
#include "DevicePeer.h"
#include "TestRequire.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"

#include <QJsonArray>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <QElapsedTimer>

#include <atomic>
#include <dlfcn.h>
#include <thread>

namespace {

// Loads the built plug-in with dlopen and drives it through function pointers looked up by name.
// One plug-in handle serves the whole class, while the tests that need a device each start their
// own and create their own live objects on it. A live object is created, given its handler, then
// connected, and the event command goes out once the device has recorded the 0x5000 request.
// Notices come back through the handler with a pointer to a struct on the test's stack, guarded by
// a mutex or atomics, so that struct must outlive the deliveries. Results are checked on both
// sides: what the exports return, and what the device recorded.
const QStringList kLiveFamily = {"Connect",
                                 "Disconnect",
                                 "IsConnected",
                                 "OpenStream",
                                 "CloseStream",
                                 "CloseStreamAll",
                                 "IsStreamOpened",
                                 "RegisterHandler",
                                 "UnregisterHandler",
                                 "UnregisterAllHandlers",
                                 "DoPTZAction",
                                 "DoPTZActions",
                                 "SetPTZAction",
                                 "ToggleRelay",
                                 "GetChannelStatus",
                                 "GetStreamName",
                                 "ToggleManualRecording",
                                 "SetViewLayout",
                                 "SetStreamType",
                                 "SetEventChannel",
                                 "IsSupportLocrly",
                                 "SetSupportLocrly",
                                 "GetLocrlyAddress",
                                 "SetMicData",
                                 "EnableAudioTwoWay",
                                 "GetCameraConfig",
                                 "GetEventLogCount",
                                 "GetEventLog",
                                 "GetSystemLogCount",
                                 "GetSystemLog",
                                 "IsEnableP2P",
                                 "SetP2PInfo",
                                 "SetChannel",
                                 "RemoveChannel",
                                 "RemoveAllChannel",
                                 "SetDivisionControl",
                                 "SetChannelConfig",
                                 "GetPath",
                                 "GetSatelliteState",
                                 "GetAlarmCount"};

// Filled by onMessage and polled by the test, possibly from different threads, so both sides take
// the lock before touching the list.
struct Received
{
    QMutex lock;
    QList<QPair<uint32_t, int32_t>> events; // type, channel
};

// Registered as a plain void pointer, so the compiler does not check this signature: it has to
// stay what the plug-in calls. The context is the Received given at registration.
void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    // Must come before the cast below: param1 is read as a pointer to event data for this message
    // type alone.
    if (message->type != XDI_MSG_EVENT)
        return;
    const auto *e = reinterpret_cast<const _XDIEVENTDATA *>(message->param1);
    auto *received = static_cast<Received *>(context);
    QMutexLocker lock(&received->lock);
    // The two numbers are copied, so nothing points into the message after the handler returns.
    received->events << qMakePair(e->eventType, e->channel);
}

// A record without payload_hex gives an empty array, so a size check fails plainly instead of
// reading past the end.
QByteArray payloadOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("payload_hex")).toString().toLatin1());
}

bool isRequest(const QJsonObject &record, uint32_t code)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
        && uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble()) == code;
}

// A message handler that, once armed, closes `handle` from inside the delivery of an event
// notice; with `together`, two such handlers first wait (at most 10 s) until both are inside one.
struct Closing
{
    XDIClose_t close = nullptr;
    // Written by the test after the handler is already registered. The handler reads it only once
    // stage has been 1, so it must be set before arming.
    unsigned long long handle = 0;
    std::atomic<int> stage {0}; // 1 armed, 2 in the call, 3 returned
    std::atomic<int> *together = nullptr;
};

void onEventClosing(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *closing = static_cast<Closing *>(context);
    int armed = 1;
    // One step both tests and claims the armed state, so a single delivery gets through. At stage
    // 0 the exchange fails and the event is ignored; at 1 it moves to 2 and goes on; a further
    // event finds 2 or 3 and returns.
    if (message->type != XDI_MSG_EVENT || !closing->stage.compare_exchange_strong(armed, 2))
        return;
    if (closing->together) {
        // Counted before waiting, so the second handler to arrive brings the count to 2 and
        // releases both. If the other never comes, the time limit lets this one go on to its
        // close.
        ++*closing->together;
        QElapsedTimer waited;
        waited.start();
        while (closing->together->load() < 2 && waited.elapsed() < 10000)
            std::this_thread::yield();
    }
    // Takes the address of the handle because the close sets it to 0, which the tests check
    // afterwards.
    closing->close(&closing->handle);
    // Has to be the last access to the struct: once the test sees 3 it may return and destroy it.
    // The atomic store also makes the zeroed handle visible to the test's thread.
    closing->stage = 3;
}

struct Plugin
{
    Plugin()
        : handle(dlopen(DEVPROTO6_PLUGIN, RTLD_NOW | RTLD_LOCAL))
    { }
    // F must be the exact function pointer type of the named export, as the cast checks nothing.
    // An unknown name gives a null pointer, which must not be called.
    template<class F>
    F get(const char *name) const
    {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    void *handle; // never closed
};

} // namespace

class tst_SdkLiveExports : public QObject
{
    Q_OBJECT

private:
    Plugin m_plugin;

    // Prints the device's own error before returning false, since the callers' skip message does
    // not carry it.
    bool startDevice(DevicePeer &device)
    {
        QString error;
        if (device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("4")}, &error))
            return true;
        qWarning() << error;
        return false;
    }

    // A live object connected to `device` whose event handler is `closing`'s.
    unsigned long long openLive(DevicePeer &device, Closing &closing)
    {
        const unsigned long long live = m_plugin.get<XDICreate_t>("XDICreate")(0);
        // Registered before connecting, so that messages told during the connect already have a
        // handler.
        m_plugin.get<XDILIVE_RegisterHandler_t>("XDILIVE_RegisterHandler")(
            live, 0, reinterpret_cast<void *>(&onEventClosing), &closing);
        CXDILiveConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = device.port();
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        // The result is not looked at here; callers wait for the device to record the 0x5000
        // request instead.
        m_plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, CXmlSerializer::ToXml(&param));
        return live;
    }

private slots:
    // When this fails, Qt Test runs none of the other tests, so they do not reach dlsym with a
    // null handle.
    void initTestCase() { QVERIFY2(m_plugin.handle, dlerror()); }

    // An event handler closes its own live object: the close returns (the notice held the
    // device's delivery lock, which the object's teardown waited for on the same thread).
    void handlerClosesItsOwnObject()
    {
        DevicePeer device;
        if (!startDevice(device))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        Closing closing;
        closing.close = m_plugin.get<XDIClose_t>("XDIClose");
        closing.handle = openLive(device, closing);
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5000); }));
        // Armed before the event is commanded: a notice that found stage 0 would be ignored and
        // the wait below would run out.
        closing.stage = 1;
        QVERIFY(device.command(QStringLiteral("EVENT 1 0 0 1")));
        // Ends the process instead of failing the test: returning would destroy the struct and the
        // device while the handler's thread is still inside the close.
        if (!QTest::qWaitFor([&] { return closing.stage == 3; }, 20000))
            qFatal("the close made from the object's own handler does not return");
        QCOMPARE(closing.handle, 0ull);
    }

    // Each of two live objects' event handlers closes the other object while both are inside a
    // notice: both closes return.
    void twoHandlersCloseEachOthersObjectAtOnce()
    {
        DevicePeer device;
        if (!startDevice(device))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        std::atomic<int> together {0};
        Closing closing[2];
        unsigned long long live[2];
        for (int i = 0; i < 2; ++i) {
            closing[i].close = m_plugin.get<XDIClose_t>("XDIClose");
            closing[i].together = &together;
            live[i] = openLive(device, closing[i]);
        }
        // Crossed over only after both objects exist. Until the stages are set to 1, neither
        // handler looks at its handle.
        closing[0].handle = live[1];
        closing[1].handle = live[0];
        // Both objects connect to the same device, so two requests are awaited, and the single
        // event command below can reach both.
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5000); }, 2));
        closing[0].stage = 1;
        closing[1].stage = 1;
        QVERIFY(device.command(QStringLiteral("EVENT 1 0 0 1")));
        // The limit is well above the 10 s a handler may spend waiting for the other, so that wait
        // alone cannot end the run.
        if (!QTest::qWaitFor([&] { return closing[0].stage == 3 && closing[1].stage == 3; }, 30000))
            qFatal("the two closes made from the handlers wait for each other");
        QCOMPARE(together.load(), 2);
        QCOMPARE(closing[0].handle, 0ull);
        QCOMPARE(closing[1].handle, 0ull);
    }

    void exportsTheLiveFamilyOnly()
    {
        if (const QString missing = TestRequire::missingTool({QStringLiteral("nm")}); !missing.isEmpty())
            RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
        QProcess nm;
        // Lists the dynamic symbols the plug-in itself defines, leaving out those it imports.
        nm.start(QStringLiteral("nm"),
                 {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(DEVPROTO6_PLUGIN)});
        QVERIFY(nm.waitForFinished(30000));
        QCOMPARE(nm.exitCode(), 0);
        QStringList live;
        // T marks a global function: a line ending in " T XDILIVE_Connect" yields "Connect", while
        // a local "t" entry does not match.
        const QRegularExpression symbol(QStringLiteral("\\sT\\s+XDILIVE_(\\w+)$"));
        for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (const auto match = symbol.match(line); match.hasMatch())
                live << match.captured(1);
        live.sort();
        QStringList expected = kLiveFamily;
        // Both lists are sorted, so the order in kLiveFamily is free, but a missing, extra or
        // repeated name fails the comparison.
        expected.sort();
        QCOMPARE(live, expected);
        // A lookup on the handle also searches the libraries the plug-in depends on, which the nm
        // listing does not cover.
        for (const char *absent :
             {"XDILIVE_Pause", "XDILIVE_Resume", "XDILIVE_RequestVCAMeta", "XDILIVE_DoManualTrigger"})
            QVERIFY2(!dlsym(m_plugin.handle, absent), absent);
    }

    void liveFunctionsAgainstTheDevice()
    {
        DevicePeer device;
        QString error;
        if (!device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("4"),
                           QStringLiteral("--alarm-inputs"), QStringLiteral("3"), QStringLiteral("--alarm-outputs"),
                           QStringLiteral("2"), QStringLiteral("--live-frames"), QStringLiteral("1")},
                          &error))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start: ") + error);
        Received received;
        unsigned long long live = m_plugin.get<XDICreate_t>("XDICreate")(0);
        QVERIFY(live);
        const XDIClose_t close = m_plugin.get<XDIClose_t>("XDIClose");
        // A failed check returns from the test at once, so the object is closed by a destructor.
        // Being declared after the device and the received list, it runs before they are
        // destroyed, while the handler's context is still valid.
        struct Closer
        {
            XDIClose_t close;
            unsigned long long &handle;
            ~Closer() { close(&handle); }
        } closer {close, live};
        m_plugin.get<XDILIVE_RegisterHandler_t>("XDILIVE_RegisterHandler")(
            live, 0, reinterpret_cast<void *>(&onMessage), &received);

        // Settings kept for the connection.
        m_plugin.get<XDILIVE_SetSupportLocrly_t>("XDILIVE_SetSupportLocrly")(
            live, 7, QStringLiteral("relay.example"), QStringLiteral("id-1"), QStringLiteral("lost"));
        // The number given decides this answer: 7 above turns it on, 0 further down turns it off
        // again.
        QVERIFY(m_plugin.get<XDILIVE_IsSupportLocrly_t>("XDILIVE_IsSupportLocrly")(live));
        QString address;
        m_plugin.get<XDILIVE_GetLocrlyAddress_t>("XDILIVE_GetLocrlyAddress")(live, address);
        QCOMPARE(address, QStringLiteral("relay.example"));
        m_plugin.get<XDILIVE_SetP2PInfo_t>("XDILIVE_SetP2PInfo")(live, true, QStringLiteral("peer"),
                                                                 QStringLiteral("sfx"), QStringLiteral("host"));
        QVERIFY(m_plugin.get<XDILIVE_IsEnableP2P_t>("XDILIVE_IsEnableP2P")(live));
        // Either setting would take the connection away from the record's address.
        m_plugin.get<XDILIVE_SetSupportLocrly_t>("XDILIVE_SetSupportLocrly")(live, 0, QString(), QString(), QString());
        m_plugin.get<XDILIVE_SetP2PInfo_t>("XDILIVE_SetP2PInfo")(live, false, QString(), QString(), QString());
        QVERIFY(!m_plugin.get<XDILIVE_IsSupportLocrly_t>("XDILIVE_IsSupportLocrly")(live));
        QVERIFY(!m_plugin.get<XDILIVE_IsEnableP2P_t>("XDILIVE_IsEnableP2P")(live));

        CXDILiveConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = device.port();
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        QCOMPARE(m_plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, CXmlSerializer::ToXml(&param)), 1);
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5000); }));

        // A motion frame reaches the handler as message 50.
        QVERIFY(device.command(QStringLiteral("EVENT 1 0 0 1")));
        // The lambda runs anew at each try and holds the lock only for one look, so the handler
        // can append in between. Other events may be in the list too; one of type 2 on channel 1
        // is enough.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QMutexLocker lock(&received.lock);
                return received.events.contains(qMakePair(2u, 1));
            }(),
            15000);

        // Pan/tilt: one request, bytes 8-11 0x80, 10, 0x01, 20.
        _XDIPTZPANTILT move;
        move.channel = 2;
        move.direction = 3;
        move.panSpeed = 10;
        move.tiltSpeed = 20;
        QCOMPARE(m_plugin.get<XDILIVE_DoPTZAction_t>("XDILIVE_DoPTZAction")(live, &move), 1);
        // The outcome is also written into the caller's structure, besides being returned.
        QCOMPARE(move.result, 1);
        // A return of 1 does not show that the device has recorded the request yet, and first()
        // below needs a list that is not empty.
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x6000); }));
        const QByteArray ptz
            = payloadOf(device.select([](const QJsonObject &r) { return isRequest(r, 0x6000); }).first());
        QCOMPARE(ptz.size(), 88);
        // 0x0a and 0x14 are the pan speed 10 and tilt speed 20 set above. The explicit length
        // compares exactly four bytes.
        QCOMPARE(ptz.mid(8, 4), QByteArray("\x80\x0a\x01\x14", 4));

        // Two-way audio on, a block, off; a negative length is refused.
        QCOMPARE(m_plugin.get<XDILIVE_EnableAudioTwoWay_t>("XDILIVE_EnableAudioTwoWay")(live, 1), 1);
        QByteArray block(40, '\x5a');
        QCOMPARE(m_plugin.get<XDILIVE_SetMicData_t>("XDILIVE_SetMicData")(live, block.data(), block.size()), 1);
        // Has to precede the call that warns. It also makes the warning compulsory: the test fails
        // if it does not come.
        QTest::ignoreMessage(QtWarningMsg, "two-way audio block of -4 bytes refused");
        QCOMPARE(m_plugin.get<XDILIVE_SetMicData_t>("XDILIVE_SetMicData")(live, block.data(), -4), 0);
        QCOMPARE(m_plugin.get<XDILIVE_EnableAudioTwoWay_t>("XDILIVE_EnableAudioTwoWay")(live, 0), 1);
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x1100); }, 3));
        QList<int> sizes;
        for (const QJsonObject &r : device.select([](const QJsonObject &r) { return isRequest(r, 0x1100); }))
            sizes << payloadOf(r).size();
        std::sort(sizes.begin(), sizes.end());
        // Switching on and off gives 64 bytes each, and the 40-byte block gives 108, 68 more than
        // its own length. Sorting makes the order of arrival irrelevant. The refused call comes
        // before the switch-off, so had it sent a request, the list would not match.
        QCOMPARE(sizes, QList<int>({64, 64, 108}));

        // Alarm counts; the log queries answer 0 and leave their text alone.
        int inputs = 0;
        int outputs = 0;
        QVERIFY(m_plugin.get<XDILIVE_GetAlarmCount_t>("XDILIVE_GetAlarmCount")(live, inputs, outputs));
        // The counts come back through the two references and match the 3 inputs and 2 outputs the
        // device was started with.
        QCOMPARE(inputs, 3);
        QCOMPARE(outputs, 2);
        // A non-empty starting text, so that a query which clears its output is noticed as well as
        // one that fills it.
        QString text = QStringLiteral("kept");
        QCOMPARE(m_plugin.get<XDILIVE_GetEventLog_t>("XDILIVE_GetEventLog")(live, 1, 2, 3, QDateTime(), QDateTime(), 4,
                                                                            text),
                 0);
        QCOMPARE(text, QStringLiteral("kept"));
        QCOMPARE(
            m_plugin.get<XDILIVE_GetSystemLog_t>("XDILIVE_GetSystemLog")(live, 1, 3, QDateTime(), QDateTime(), 4, text),
            0);
        QCOMPARE(text, QStringLiteral("kept"));

        // Within the object's first 10 s a status query answers nothing and sends nothing.
        QString status = QStringLiteral("kept");
        CXDIChannelStatusParam request;
        // Depends on the steps above having taken less than those 10 s in all, so a slow step
        // belongs after this check.
        QCOMPARE(m_plugin.get<XDILIVE_GetChannelStatus_t>("XDILIVE_GetChannelStatus")(
                     live, CXmlSerializer::ToXml(&request), &status),
                 0);
        QCOMPARE(status, QStringLiteral("kept"));
        QVERIFY(device.select([](const QJsonObject &r) { return isRequest(r, 0x9000); }).isEmpty());

        // A listing through the export.
        QVERIFY(device.command(QStringLiteral("LISTING ") + QByteArray("d\t\tclips\nf\t1\tx.avi").toHex()));
        // The vector is filled inside the plug-in, so test and plug-in must agree on the C++
        // library and on the layout of _XDI_PATH. The listing is commanded as hex, which keeps its
        // tabs and line break out of the command text.
        std::vector<_XDI_PATH> entries;
        QVERIFY(m_plugin.get<XDILIVE_GetPath_t>("XDILIVE_GetPath")(live, "ls\t/mmc/", entries));
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries[0].name, QStringLiteral("clips"));
        // The line starting with "d" becomes a folder, and the text after its last tab becomes the
        // name.
        QVERIFY(entries[0].folder);
        QCOMPARE(entries[1].name, QStringLiteral("x.avi"));

        // Relays and manual recording send nothing (no alarm output control, no event trigger).
        QCOMPARE(m_plugin.get<XDILIVE_ToggleRelay_t>("XDILIVE_ToggleRelay")(live, QStringLiteral("<x/>")), 0);
        QCOMPARE(m_plugin.get<XDILIVE_ToggleManualRecording_t>("XDILIVE_ToggleManualRecording")(live, QString()), 0);
        // Looks for any of three request codes over the whole run, not only since the two calls.
        // They are compared as doubles because that is how JSON holds the words.
        QCOMPARE(device
                     .select([](const QJsonObject &r) {
                         return r.value(QStringLiteral("dir")).toString() == QLatin1String("in")
                             && QList<double>({0x5003, 0x5200, 0x5201})
                                    .contains(r.value(QStringLiteral("words")).toArray().at(0).toDouble());
                     })
                     .size(),
                 0);
    }
};

// Runs with a core application, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_SdkLiveExports)
#include "tst_sdkliveexports.moc"
