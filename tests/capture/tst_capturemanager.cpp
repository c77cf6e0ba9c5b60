// libMCX's manager through its exported functions: the device table, the routing of commands by
// id, the device record copy of MCX_ModifyDevice, and removal and closing while devices stream
// (against GStreamer's RTSP server): after the call returns, no callback comes.
#include "McxHarness.h"
#include "RtspPeer.h"
#include "TestRequire.h"

#include "capture/Containers.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class TestCaptureManager : public QObject
{
    Q_OBJECT

private slots:
    void nullHandleDoesNothing();
    void devicesTheTableRefuses_data();
    void devicesTheTableRefuses();
    void unknownIdAnswersNoDevice();
    void idsSharingABucketEachGetTheirCommands();
    void modifyWorksOnACopyOfTheRecord();
    void recorderAnswersAllClosedAtOnce();
    void closeTwiceAndOpenAgain();
    void removeAndCloseWhileStreamingEndTheCallbacks();
    void aCommandCallbackMayEndItsOwnDevice_data();
    void aCommandCallbackMayEndItsOwnDevice();
    void removeAllWhileACallbackSendsCommands();
    void aCaptureCallbackMayRemoveItsOwnDevice();
    void closeWaitsForADeviceRemovedWhileItCloses();
    void closeRefusesACameraAddedBackWhileItCloses();
    void closeFromACallbackStopsEveryCamera();
};

namespace {

// A harness that a failed test leaves behind: its threads are stuck in the library, and
// destroying it would hang the run instead of reporting.
struct HarnessGuard
{
    std::unique_ptr<McxHarness> mcx {new McxHarness};
    ~HarnessGuard()
    {
        if (QTest::currentTestFailed())
            (void)mcx.release();
    }
};

} // namespace

void TestCaptureManager::nullHandleDoesNothing()
{
    MCX_DEV_INFO info = McxHarness::device("cam", 1, 2, 554);
    _MCX_CMD_DATA cmd = McxHarness::command("cam", MCX_CMD_START);
    QVERIFY(!MCX_Open(nullptr, nullptr, nullptr, nullptr, nullptr, "x"));
    QVERIFY(!MCX_AddDevice(nullptr, &info));
    QVERIFY(!MCX_Command(nullptr, &cmd));
    QVERIFY(!MCX_ModifyDevice(nullptr, &info));
    QVERIFY(!MCX_RemoveDevice(nullptr, &info));
    QVERIFY(!MCX_DisconnectAll(nullptr));
    QVERIFY(!MCX_RemoveAll(nullptr));
    QVERIFY(!MCX_Query(nullptr, nullptr));
    MCX_Close(nullptr);
    QVERIFY(!MCX_Delete(nullptr));
    McxHarness mcx;
    QVERIFY(MCX_Query(mcx.handle(), nullptr));
}

void TestCaptureManager::devicesTheTableRefuses_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<uint>("transport");
    QTest::newRow("camera, transport 4") << 1u << 4u;
    QTest::newRow("recorder over UDP") << 3u << 1u;
    QTest::newRow("kind 2") << 2u << 2u;
}

void TestCaptureManager::devicesTheTableRefuses()
{
    QFETCH(uint, kind);
    QFETCH(uint, transport);
    McxHarness mcx;
    MCX_DEV_INFO info = McxHarness::device("dev", kind, transport, 554);
    QVERIFY(!MCX_AddDevice(mcx.handle(), &info));
    QVERIFY(!mcx.send("dev", MCX_CMD_START));
    // A device of that id can still be added: nothing was kept.
    MCX_DEV_INFO camera = McxHarness::device("dev", 1, 2, 554);
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(!MCX_AddDevice(mcx.handle(), &camera));
}

void TestCaptureManager::unknownIdAnswersNoDevice()
{
    McxHarness mcx;
    _MCX_CMD_DATA cmd = McxHarness::command("nobody", MCX_CMD_OPEN_VIDEO, 1, 0);
    QVERIFY(!MCX_Command(mcx.handle(), &cmd));
    QCOMPARE(cmd.nResult, int(MCX_ERR_NODEV));
    // A result the caller set is kept.
    cmd = McxHarness::command("nobody", MCX_CMD_OPEN_VIDEO, 1, 0);
    cmd.nResult = 77;
    QVERIFY(!MCX_Command(mcx.handle(), &cmd));
    QCOMPARE(cmd.nResult, 77);
    MCX_DEV_INFO info = McxHarness::device("nobody", 1, 2, 554);
    QVERIFY(!MCX_ModifyDevice(mcx.handle(), &info));
    QVERIFY(!MCX_RemoveDevice(mcx.handle(), &info));
}

void TestCaptureManager::idsSharingABucketEachGetTheirCommands()
{
    const char *first = "recorder-0001";
    const char *second = "recorder-0002";
    QCOMPARE(CHashTable::Hash(reinterpret_cast<const unsigned char *>(first), 8, 10007),
             CHashTable::Hash(reinterpret_cast<const unsigned char *>(second), 8, 10007));
    McxHarness mcx;
    MCX_DEV_INFO a = McxHarness::device(first, 1, 2, 1);
    MCX_DEV_INFO b = McxHarness::device(second, 1, 3, 1);
    QVERIFY(MCX_AddDevice(mcx.handle(), &a));
    QVERIFY(MCX_AddDevice(mcx.handle(), &b));
    QVERIFY(mcx.send(first, MCX_CMD_START));
    QVERIFY(mcx.send(second, MCX_CMD_START));
    // A command a camera does not act on is queued and reported failed by that camera's worker.
    QVERIFY(mcx.send(first, MCX_CMD_CLOSE_ALL, 11));
    QVERIFY(mcx.send(second, MCX_CMD_CLOSE_ALL, 22));
    QVERIFY(mcx.waitFor([&] { return mcx.reports(MCX_CMD_CLOSE_ALL).size() == 2; }));
    for (const CommandReport &r : mcx.reports(MCX_CMD_CLOSE_ALL)) {
        QCOMPARE(r.cmd.nResult, int(MCX_ERR_FAIL));
        QCOMPARE(QByteArray(r.cmd.szDevID), QByteArray(r.cmd.nParam1 == 11 ? first : second));
    }
    MCX_DEV_INFO gone = McxHarness::device(first, 1, 2, 1);
    QVERIFY(MCX_RemoveDevice(mcx.handle(), &gone));
    QVERIFY(!mcx.send(first, MCX_CMD_CLOSE_ALL));
    QVERIFY(mcx.send(second, MCX_CMD_CLOSE_ALL, 22));
}

void TestCaptureManager::modifyWorksOnACopyOfTheRecord()
{
    McxHarness mcx;
    MCX_DEV_INFO info = McxHarness::device("camera", 1, 2, 1);
    QVERIFY(MCX_AddDevice(mcx.handle(), &info));
    QVERIFY(mcx.send("camera", MCX_CMD_START));
    {
        // Gone (and its bytes reused) before the worker reads the command.
        MCX_DEV_INFO changed = McxHarness::device("camera", 1, 2, 8554);
        std::strcpy(changed.szHost, "10.0.0.9");
        QVERIFY(MCX_ModifyDevice(mcx.handle(), &changed));
        std::memset(&changed, 0xee, sizeof(changed));
    }
    QVERIFY(mcx.waitFor([&] { return mcx.reports(MCX_CMD_MODIFY).size() == 1; }));
    const CommandReport report = mcx.reports(MCX_CMD_MODIFY).first();
    // A camera does not act on it: result 1, and the record it carried is the copy.
    QCOMPARE(report.cmd.nResult, int(MCX_ERR_FAIL));
    QCOMPARE(QByteArray(report.modified.szHost), QByteArray("10.0.0.9"));
    QCOMPARE(int(report.modified.nPort), 8554);
    // Queued and never run: the copy is freed with the queue.
    MCX_DEV_INFO recorder = McxHarness::device("recorder", 3, 2, 1);
    QVERIFY(MCX_AddDevice(mcx.handle(), &recorder));
    QVERIFY(MCX_ModifyDevice(mcx.handle(), &recorder));
}

void TestCaptureManager::recorderAnswersAllClosedAtOnce()
{
    McxHarness mcx;
    MCX_DEV_INFO recorder = McxHarness::device("recorder", 3, 2, 1);
    QVERIFY(MCX_AddDevice(mcx.handle(), &recorder));
    _MCX_CMD_DATA ask = McxHarness::command("recorder", MCX_CMD_ALL_CLOSED);
    QVERIFY(MCX_Command(mcx.handle(), &ask));
    QCOMPARE(ask.nParam1, int64_t(1));
    // A camera queues it and reports it failed.
    MCX_DEV_INFO camera = McxHarness::device("camera", 1, 1, 1);
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(mcx.send("camera", MCX_CMD_START));
    QVERIFY(mcx.send("camera", MCX_CMD_ALL_CLOSED));
    QVERIFY(mcx.waitFor([&] { return mcx.reports(MCX_CMD_ALL_CLOSED).size() == 1; }));
    QCOMPARE(mcx.reports(MCX_CMD_ALL_CLOSED).first().cmd.nResult, int(MCX_ERR_FAIL));
    // Start and stop answer at once, whatever the worker's state.
    QVERIFY(mcx.send("camera", MCX_CMD_START));
    QVERIFY(mcx.send("camera", MCX_CMD_STOP));
    QVERIFY(mcx.send("recorder", MCX_CMD_STOP));
}

void TestCaptureManager::closeTwiceAndOpenAgain()
{
    McxHarness mcx;
    MCX_DEV_INFO camera = McxHarness::device("camera", 1, 2, 1);
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(mcx.send("camera", MCX_CMD_START));
    QVERIFY(MCX_DisconnectAll(mcx.handle()));
    QVERIFY(mcx.send("camera", MCX_CMD_START));
    MCX_Close(mcx.handle());
    MCX_Close(mcx.handle());
    QVERIFY(!MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(!MCX_RemoveAll(mcx.handle()));
    QVERIFY(MCX_Open(mcx.handle(), nullptr, nullptr, nullptr, nullptr, "again"));
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(MCX_RemoveAll(mcx.handle()));
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
}

void TestCaptureManager::removeAndCloseWhileStreamingEndTheCallbacks()
{
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(server.start({QStringLiteral("--session-timeout"), QStringLiteral("65")}, &error), error);
    McxHarness mcx;
    const char *ids[] = {"camera-a", "camera-b", "camera-c"};
    for (int i = 0; i < 3; ++i) {
        MCX_DEV_INFO info = McxHarness::device(ids[i], 1, 2, server.port());
        QVERIFY(MCX_AddDevice(mcx.handle(), &info));
        QVERIFY(mcx.send(ids[i], MCX_CMD_START));
        QVERIFY(mcx.send(ids[i], MCX_CMD_OPEN_VIDEO, i, 0));
    }
    for (int tag = 0; tag < 3; ++tag)
        QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO, tag) >= 5; }));
    MCX_DEV_INFO first = McxHarness::device(ids[0], 1, 2, server.port());
    QVERIFY(MCX_RemoveDevice(mcx.handle(), &first));
    const int afterRemove = mcx.frameCount(MCX_CAP_VIDEO, 0);
    MCX_Close(mcx.handle());
    const int afterClose = mcx.callbacks();
    // The other two go on until the close; nothing of any of them comes later.
    QVERIFY(!mcx.waitFor([&] { return mcx.callbacks() != afterClose; }, 1500));
    QCOMPARE(mcx.frameCount(MCX_CAP_VIDEO, 0), afterRemove);
}

void TestCaptureManager::aCommandCallbackMayEndItsOwnDevice_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("ends");
    QTest::newRow("MCX_RemoveDevice") << QStringLiteral("remove") << true;
    QTest::newRow("MCX_RemoveAll") << QStringLiteral("removeAll") << true;
    QTest::newRow("MCX_Close") << QStringLiteral("close") << true;
    QTest::newRow("MCX_Delete") << QStringLiteral("delete") << false;
}

// A caller that ends a device from the device's own report (on its worker): the call returns,
// the device is gone from the table, and the manager is destroyed later without waiting for ever.
// MCX_Delete, which would destroy the manager under its own callback, is refused: the device stays.
void TestCaptureManager::aCommandCallbackMayEndItsOwnDevice()
{
    QFETCH(QString, call);
    QFETCH(bool, ends);
    HarnessGuard guard;
    McxHarness &mcx = *guard.mcx;
    std::atomic<int> returned {-1};
    MCX_DEV_INFO camera = McxHarness::device("camera", 1, 2, 1);
    mcx.onCommand = [&](const _MCX_CMD_DATA &cmd) {
        if (cmd.nCode != MCX_CMD_MODIFY)
            return;
        bool ok = true;
        if (call == QLatin1String("remove"))
            ok = MCX_RemoveDevice(mcx.handle(), &camera);
        else if (call == QLatin1String("removeAll"))
            ok = MCX_RemoveAll(mcx.handle());
        else if (call == QLatin1String("close"))
            MCX_Close(mcx.handle());
        else
            ok = MCX_Delete(mcx.handle());
        returned = ok ? 1 : 0;
    };
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(mcx.send("camera", MCX_CMD_START));
    // The camera reports command 3 at once (result 1), from its worker.
    QVERIFY(MCX_ModifyDevice(mcx.handle(), &camera));
    QVERIFY2(mcx.waitFor([&] { return returned >= 0; }, 15000), "the call from the callback never returned");
    _MCX_CMD_DATA probe = McxHarness::command("camera", MCX_CMD_FPS_STEP);
    QCOMPARE(returned.load(), call == QLatin1String("delete") ? 0 : 1);
    if (ends) {
        QVERIFY(!MCX_Command(mcx.handle(), &probe));
        QCOMPARE(probe.nResult, int(MCX_ERR_NODEV));
    } else {
        QVERIFY(MCX_Command(mcx.handle(), &probe));
    }
    // Destroying the manager joins what is left of the device, in bounded time.
    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> deleted {false};
    std::thread closer([&] {
        guard.mcx.reset();
        deleted = true;
    });
    const bool done = QTest::qWaitFor([&] { return deleted.load(); }, 15000);
    if (!done) {
        closer.detach();
        QFAIL("destroying the manager did not end");
    }
    closer.join();
    QVERIFY(clock.elapsed() < 12000);
}

// A removal of every device while one device's worker, inside its callback, keeps sending
// commands to the table: the devices are destroyed outside the bucket locks, so both go on.
void TestCaptureManager::removeAllWhileACallbackSendsCommands()
{
    HarnessGuard guard;
    McxHarness &mcx = *guard.mcx;
    std::atomic<bool> entered {false};
    std::atomic<bool> removing {false};
    std::atomic<int> sent {0};
    mcx.onCommand = [&](const _MCX_CMD_DATA &cmd) {
        if (cmd.nCode != MCX_CMD_MODIFY || entered.exchange(true))
            return;
        QDeadlineTimer start(10000);
        while (!removing && !start.hasExpired())
            QThread::msleep(1);
        // For a second, while the removal is under way on the caller's thread.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            _MCX_CMD_DATA move = McxHarness::command("camera", MCX_CMD_PTZ_MOVE, 0, 1, 5, 5);
            MCX_Command(mcx.handle(), &move);
            ++sent;
            QThread::msleep(2);
        }
    };
    MCX_DEV_INFO camera = McxHarness::device("camera", 1, 2, 1);
    MCX_DEV_INFO other = McxHarness::device("camera-2", 1, 2, 1);
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(MCX_AddDevice(mcx.handle(), &other));
    QVERIFY(mcx.send("camera", MCX_CMD_START));
    QVERIFY(mcx.send("camera-2", MCX_CMD_START));
    QVERIFY(MCX_ModifyDevice(mcx.handle(), &camera));
    QVERIFY(mcx.waitFor([&] { return entered.load(); }));
    std::atomic<bool> removed {false};
    std::atomic<bool> result {false};
    std::thread remover([&] {
        removing = true;
        result = MCX_RemoveAll(mcx.handle());
        removed = true;
    });
    const bool done = QTest::qWaitFor([&] { return removed.load(); }, 15000);
    if (!done) {
        remover.detach();
        QFAIL("MCX_RemoveAll did not end while a callback sent commands");
    }
    remover.join();
    QVERIFY(result);
    QVERIFY(sent > 10);
    _MCX_CMD_DATA probe = McxHarness::command("camera-2", MCX_CMD_FPS_STEP);
    QVERIFY(!MCX_Command(mcx.handle(), &probe));
    QCOMPARE(probe.nResult, int(MCX_ERR_NODEV));
}

// The capture callback runs on the receiver, which the device's worker must join to close the
// video: a removal from there returns at once and the device ends after the callback.
void TestCaptureManager::aCaptureCallbackMayRemoveItsOwnDevice()
{
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(server.start({QStringLiteral("--session-timeout"), QStringLiteral("65")}, &error), error);
    HarnessGuard guard;
    McxHarness &mcx = *guard.mcx;
    MCX_DEV_INFO camera = McxHarness::device("camera", 1, 2, server.port());
    std::atomic<int> returned {-1};
    std::atomic<bool> asked {false};
    mcx.onCapture = [&](const MCX_CAP_DATA &cap) {
        if (cap.kind != MCX_CAP_VIDEO || asked.exchange(true))
            return;
        returned = MCX_RemoveDevice(mcx.handle(), &camera) ? 1 : 0;
    };
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(mcx.send("camera", MCX_CMD_START));
    QVERIFY(mcx.send("camera", MCX_CMD_OPEN_VIDEO, 7, 0));
    QVERIFY2(mcx.waitFor([&] { return returned >= 0; }, 20000), "the removal from the capture callback never returned");
    QCOMPARE(returned.load(), 1);
    // The receiver and the worker end on their own: the frames stop for good.
    int seen = mcx.frameCount(MCX_CAP_VIDEO);
    QElapsedTimer quiet;
    quiet.start();
    QVERIFY(mcx.waitFor(
        [&] {
            const int now = mcx.frameCount(MCX_CAP_VIDEO);
            if (now != seen)
                quiet.restart();
            seen = now;
            return quiet.elapsed() >= 1000;
        },
        10000));
    std::atomic<bool> deleted {false};
    std::thread closer([&] {
        guard.mcx.reset();
        deleted = true;
    });
    if (!QTest::qWaitFor([&] { return deleted.load(); }, 15000)) {
        closer.detach();
        QFAIL("destroying the manager did not end");
    }
    closer.join();
}

namespace {

// What the two streaming devices of the close test share with the test's thread. It outlives
// the manager; the callbacks' own context (CloseContext) is freed as soon as MCX_Close returns.
struct CloseRace
{
    MCX_HANDLE handle = nullptr;
    MCX_DEV_INFO remover;
    MCX_DEV_INFO holder;
    std::atomic<bool> armed {false};
    std::atomic<bool> removerWaits {false};
    std::atomic<bool> holderWaits {false};
    std::atomic<int> removed {-1};
    std::atomic<bool> closed {false};
    std::atomic<int> afterClose {0};
};
CloseRace g_closeRace;

struct CloseContext
{
    std::atomic<int> calls {0};
};

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

bool OnCloseRaceCapture(MCX_CAP_DATA *cap, void *context)
{
    CloseRace &race = g_closeRace;
    if (race.closed)
        ++race.afterClose;
    ++static_cast<CloseContext *>(context)->calls;
    if (cap->kind != MCX_CAP_VIDEO || !race.armed)
        return true;
    if (cap->deviceNumber == 1 && !race.removerWaits.exchange(true)) {
        // Held here until the close takes this device out of the table; then it removes the
        // other one, which the close has not reached yet.
        WaitUntil(
            [&] {
                _MCX_CMD_DATA probe = McxHarness::command(race.remover.szDevID, MCX_CMD_START);
                return !MCX_Command(race.handle, &probe) && probe.nResult == MCX_ERR_NODEV;
            },
            20000);
        race.removed = MCX_RemoveDevice(race.handle, &race.holder) ? 1 : 0;
    } else if (cap->deviceNumber == 2 && !race.holderWaits.exchange(true)) {
        // Held until it has been removed, then (for a while) until the close has returned: a
        // close that waits for it never returns meanwhile.
        WaitUntil([&] { return race.removed >= 0; }, 20000);
        WaitUntil([&] { return race.closed.load(); }, 2000);
        if (race.closed)
            ++race.afterClose;
        _MCX_CMD_DATA other = McxHarness::command(race.remover.szDevID, MCX_CMD_FPS_STEP);
        MCX_Command(race.handle, &other);
        ++static_cast<CloseContext *>(context)->calls;
    }
    return true;
}

bool OnCloseRaceCommand(_MCX_CMD_DATA *, void *context)
{
    if (g_closeRace.closed)
        ++g_closeRace.afterClose;
    ++static_cast<CloseContext *>(context)->calls;
    return true;
}

} // namespace

// A capture callback removes a device while MCX_Close empties the table, and that device's own
// callback goes on commanding another: the close returns only after both have ended, so the
// caller may free its context at once, and the table outlives every device that uses it.
void TestCaptureManager::closeWaitsForADeviceRemovedWhileItCloses()
{
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(server.start({QStringLiteral("--session-timeout"), QStringLiteral("65")}, &error), error);
    CloseRace &race = g_closeRace;
    race.remover = McxHarness::device("remover", 1, 2, server.port());
    race.holder = McxHarness::device("holder", 1, 2, server.port());
    // The close empties the table bucket by bucket: the remover's bucket comes first.
    QVERIFY(CHashTable::Hash(reinterpret_cast<const unsigned char *>(race.remover.szDevID), 8, 10007)
            < CHashTable::Hash(reinterpret_cast<const unsigned char *>(race.holder.szDevID), 8, 10007));
    auto *context = new CloseContext;
    race.handle = MCX_Create();
    QVERIFY(MCX_Open(race.handle, OnCloseRaceCapture, OnCloseRaceCommand, nullptr, context, "close race"));
    QVERIFY(MCX_AddDevice(race.handle, &race.remover));
    QVERIFY(MCX_AddDevice(race.handle, &race.holder));
    for (const char *id : {"remover", "holder"}) {
        _MCX_CMD_DATA start = McxHarness::command(id, MCX_CMD_START);
        QVERIFY(MCX_Command(race.handle, &start));
    }
    _MCX_CMD_DATA open = McxHarness::command("remover", MCX_CMD_OPEN_VIDEO, 1, 0);
    QVERIFY(MCX_Command(race.handle, &open));
    open = McxHarness::command("holder", MCX_CMD_OPEN_VIDEO, 2, 0);
    QVERIFY(MCX_Command(race.handle, &open));
    race.armed = true;
    QVERIFY2(WaitUntil([&] { return race.removerWaits && race.holderWaits; }, 30000),
             "the two cameras did not both stream");
    MCX_Close(race.handle);
    // The caller's context may go with the close: no callback follows it.
    delete context;
    race.closed = true;
    QCOMPARE(race.removed.load(), 1);
    QVERIFY(MCX_Delete(race.handle));
    QCOMPARE(race.afterClose.load(), 0);
}

namespace {

// A device of the id is out of the table (a start of a device in it changes nothing).
bool Gone(MCX_HANDLE handle, const char *id)
{
    _MCX_CMD_DATA probe = McxHarness::command(id, MCX_CMD_START);
    return !MCX_Command(handle, &probe) && probe.nResult == MCX_ERR_NODEV;
}

// Waits (bounded) until no frame of any tag has come for a second.
bool FramesStop(McxHarness &mcx)
{
    int seen = mcx.frameCount(MCX_CAP_VIDEO);
    QElapsedTimer quiet;
    quiet.start();
    return mcx.waitFor(
        [&] {
            const int now = mcx.frameCount(MCX_CAP_VIDEO);
            if (now != seen)
                quiet.restart();
            seen = now;
            return quiet.elapsed() >= 1000;
        },
        20000);
}

} // namespace

// A caller that keeps its camera streaming adds it back, from the camera's report of its video,
// whenever it finds it gone from the table. The close takes the camera out and the add back is
// refused: accepted, each pass of the close found a new camera to destroy and it never returned.
void TestCaptureManager::closeRefusesACameraAddedBackWhileItCloses()
{
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(server.start({QStringLiteral("--session-timeout"), QStringLiteral("65")}, &error), error);
    HarnessGuard guard;
    McxHarness &mcx = *guard.mcx;
    MCX_DEV_INFO camera = McxHarness::device("keeper", 1, 2, server.port());
    std::atomic<bool> giveUp {false};
    std::atomic<int> accepted {0};
    std::atomic<int> refused {0};
    mcx.onCommand = [&](const _MCX_CMD_DATA &cmd) {
        if (cmd.nCode != MCX_CMD_OPEN_VIDEO)
            return;
        WaitUntil([&] { return giveUp || Gone(mcx.handle(), "keeper"); }, 60000);
        if (giveUp)
            return;
        if (!MCX_AddDevice(mcx.handle(), &camera)) {
            ++refused;
            return;
        }
        ++accepted;
        mcx.send("keeper", MCX_CMD_START);
        mcx.send("keeper", MCX_CMD_OPEN_VIDEO, 0, 0);
    };
    QVERIFY(MCX_AddDevice(mcx.handle(), &camera));
    QVERIFY(mcx.send("keeper", MCX_CMD_START));
    QVERIFY(mcx.send("keeper", MCX_CMD_OPEN_VIDEO, 0, 0));
    QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO) >= 5; }));
    std::atomic<bool> closed {false};
    std::thread closer([&] {
        MCX_Close(mcx.handle());
        closed = true;
    });
    const bool ended = QTest::qWaitFor([&] { return closed.load(); }, 30000);
    // A close kept going by the handler ends once the handler stops adding.
    giveUp = true;
    if (!QTest::qWaitFor([&] { return closed.load(); }, 30000)) {
        closer.detach();
        QFAIL("the close did not end even after the handler stopped adding the camera back");
    }
    closer.join();
    QVERIFY2(
        ended,
        qPrintable(
            QStringLiteral("the close went on while the handler added the camera back %1 times").arg(accepted.load())));
    QCOMPARE(accepted.load(), 0);
    QCOMPARE(refused.load(), 1);
    const int afterClose = mcx.callbacks();
    QVERIFY(!mcx.waitFor([&] { return mcx.callbacks() != afterClose; }, 1500));
    QVERIFY(!MCX_AddDevice(mcx.handle(), &camera));
}

// A capture callback closes the manager while two cameras stream: the call returns, both cameras
// stop soon after with nothing else asked, nothing can be added, and the caller's next close joins
// them and frees the table; after it nothing calls back, so the caller may free its context.
void TestCaptureManager::closeFromACallbackStopsEveryCamera()
{
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(server.start({QStringLiteral("--session-timeout"), QStringLiteral("65")}, &error), error);
    HarnessGuard guard;
    McxHarness &mcx = *guard.mcx;
    const char *ids[] = {"camera-a", "camera-b"};
    std::atomic<bool> armed {false};
    std::atomic<int> addedAfter {-1};
    mcx.onCapture = [&](const MCX_CAP_DATA &cap) {
        if (cap.kind != MCX_CAP_VIDEO || cap.deviceNumber != 1 || !armed.exchange(false))
            return;
        MCX_Close(mcx.handle());
        MCX_DEV_INFO other = McxHarness::device("camera-c", 1, 2, server.port());
        addedAfter = MCX_AddDevice(mcx.handle(), &other) ? 1 : 0;
    };
    for (int i = 0; i < 2; ++i) {
        MCX_DEV_INFO info = McxHarness::device(ids[i], 1, 2, server.port());
        QVERIFY(MCX_AddDevice(mcx.handle(), &info));
        QVERIFY(mcx.send(ids[i], MCX_CMD_START));
        QVERIFY(mcx.send(ids[i], MCX_CMD_OPEN_VIDEO, i + 1, 0));
    }
    for (int tag = 1; tag <= 2; ++tag)
        QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO, tag) >= 5; }));
    armed = true;
    QVERIFY2(mcx.waitFor([&] { return addedAfter >= 0; }), "the close from the capture callback never returned");
    QVERIFY2(FramesStop(mcx), "the cameras went on streaming after the close from a callback");
    QCOMPARE(addedAfter.load(), 0);
    for (const char *id : ids)
        QVERIFY(Gone(mcx.handle(), id));
    MCX_Close(mcx.handle());
    const int afterClose = mcx.callbacks();
    QVERIFY(!mcx.waitFor([&] { return mcx.callbacks() != afterClose; }, 1500));
    MCX_DEV_INFO again = McxHarness::device(ids[0], 1, 2, server.port());
    QVERIFY(!MCX_AddDevice(mcx.handle(), &again));
}

QTEST_GUILESS_MAIN(TestCaptureManager)
#include "tst_capturemanager.moc"
