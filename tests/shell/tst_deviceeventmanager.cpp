/*
 * Runs the event manager's singleton against a fake log-in context and a processor that records
 * what it is handed. An event goes from AddEvent into a queue; the manager's worker thread takes
 * it once the context reports a log-in, looks the device up there and passes both to the
 * processor. Tests therefore fill the queue while logged out, set the log-in flag, then poll the
 * recorded list. Context and processor are shared between the test thread and the worker, so their
 * state sits behind mutexes, atomics and semaphores. Every test starts with an instance made in
 * init() and ends with its destruction in cleanup(), before the two fakes are deleted.
 */
#include "Events/DeviceEventManager.h"

#include <QMutex>
#include <QMutexLocker>
#include <QScopedPointer>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QTest>

#include <atomic>
#include <cstring>
#include <functional>

namespace {

// Holds copies of the event's fields, so a recorded entry stays readable after the manager has let
// go of the event itself.
struct Handled
{
    QString guid;
    quint32 type = 0;
    quint64 value = 0;
    QByteArray payload;
};

// Stands in for the hub: the log-in state and the known devices.
class FakeContext : public IDeviceEventContext
{
public:
    bool IsLogined() override { return logined.load(); }
    TySpDeviceInfo GetDevice(QString const &guid) override
    {
        QMutexLocker locker(&mutex);
        // For a GUID that was never added, value() gives a default-constructed, null pointer; that
        // is how a test presents an unknown device to the worker.
        return devices.value(guid);
    }
    TySpDeviceInfo add(QString const &guid)
    {
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetGuid(guid);
        QMutexLocker locker(&mutex);
        devices.insert(guid, device);
        return device;
    }

    // Starts false, so queued events stay put until a test flips it. Atomic because the test
    // thread writes it while the worker reads it.
    std::atomic<bool> logined {false};
    QMutex mutex;
    QMap<QString, TySpDeviceInfo> devices;
};

// Records each handled event; can hold the worker inside an event until released.
class RecordingProcessor : public IDeviceEventPostProcessor
{
public:
    // Runs on the worker in a fixed order: the hook, then the optional hold, then the record. An
    // event seen in snapshot() has thus been through its hook, and an event still held is not in
    // the list yet.
    void postProcess(TySpDeviceInfo device, QSharedPointer<KRS::_META_INFO_T> event) override
    {
        if (onEvent)
            onEvent(event);
        // Signals first and blocks second, so a test that acquires "entered" knows the worker is
        // inside this call. Each held event uses up one permit of "release": two held events need
        // two releases.
        if (hold.load()) {
            entered.release();
            release.acquire();
        }
        // Locked only after the hold; taken earlier, it would make snapshot() block for as long as
        // the worker is held.
        QMutexLocker locker(&mutex);
        handled.append({device->GetGuid(), event->nType, event->nValue,
                        QByteArray(reinterpret_cast<const char *>(event->payload), event->nPayloadSize)});
    }
    QList<Handled> snapshot()
    {
        QMutexLocker locker(&mutex);
        return handled;
    }
    // Renders each entry as GUID and type, so type 2 of device A becomes "A:2". It works on the
    // copy from snapshot(), so the worker is not locked out while the strings are built.
    QStringList order()
    {
        QStringList list;
        for (const Handled &h : snapshot())
            list << QStringLiteral("%1:%2").arg(h.guid).arg(h.type);
        return list;
    }

    std::function<void(QSharedPointer<KRS::_META_INFO_T> const &)> onEvent; // set before events flow
    std::atomic<bool> hold {false};
    QSemaphore entered;
    QSemaphore release;
    QMutex mutex;
    QList<Handled> handled;
};

// The tests count an instant as seconds * 1000 + millis, so millis has to lie between 0 and 999.
__timeb64 stampAt(qint64 seconds, int millis)
{
    __timeb64 stamp;
    stamp.time = seconds;
    stamp.millitm = quint16(millis);
    return stamp;
}

} // namespace

class tst_DeviceEventManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dropsTypesOutsideTheQueuedSet_data();
    void dropsTypesOutsideTheQueuedSet();
    void readsPayloadByType_data();
    void readsPayloadByType();
    void eventsWaitForLoginThenRunInArrivalOrder();
    void eventOfUnknownDeviceIsDropped();
    void removeEventKeepsOtherDevicesInOrder();
    void removeEventWaitsWhileTheDeviceIsHandled();
    void removeEventFromInsideAHandledEventReturns();
    void stoppedManagerDropsNewEvents();
    void deviceStatusLookups();
    void logoutEmptiesStatusMapOnly();
    void validEventByDwellTime_data();
    void validEventByDwellTime();
    void eventInfoRecordsLastOccurrence();
    void eventDisplaysPerDevice();
    void stopWaitsForThePassItInterrupts();
    void stopAskedDuringAPassEndsTheWorkerAfterIt();
    void stopThatTimesOutLeavesTheManagerAlive();

private:
    FakeContext *m_context = nullptr;
    RecordingProcessor *m_processor = nullptr;
    // Borrowed from the singleton. A test that destroys the instance itself must fetch this
    // pointer again before anything uses it.
    QDeviceEventManager *m_manager = nullptr;
};

// Both fakes are in place before a test queues its first event, and the new context is logged out,
// so the worker takes nothing until the test allows it.
void tst_DeviceEventManager::init()
{
    m_context = new FakeContext;
    m_processor = new RecordingProcessor;
    m_manager = QDeviceEventManager::GetInstance();
    m_manager->SetContext(m_context);
    m_manager->SetPostProcessor(m_processor);
}

// The order matters. Clearing the hold and handing out spare permits lets a worker stuck in
// postProcess() run out, so that DestroyInstance() can succeed. The fakes go last because the
// worker uses them; if the destruction fails, QVERIFY returns here and they are not deleted under
// a running thread.
void tst_DeviceEventManager::cleanup()
{
    m_processor->hold = false;
    m_processor->release.release(100);
    QVERIFY(QDeviceEventManager::DestroyInstance());
    QVERIFY(!QDeviceEventManager::HasInstance());
    delete m_processor;
    delete m_context;
}

void tst_DeviceEventManager::dropsTypesOutsideTheQueuedSet_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<bool>("queued");
    QTest::newRow("1") << 1u << false;
    QTest::newRow("2 motion") << 2u << true;
    QTest::newRow("4") << 4u << false;
    QTest::newRow("8 without policy kind") << 8u << true;
    QTest::newRow("10") << 10u << false;
    QTest::newRow("12") << 12u << false;
    QTest::newRow("13") << 13u << false;
    QTest::newRow("14") << 14u << false;
    QTest::newRow("23 flame") << 23u << true;
    QTest::newRow("24") << 24u << false;
    QTest::newRow("all bits") << 0xFFFFFFFFu << false;
}

void tst_DeviceEventManager::dropsTypesOutsideTheQueuedSet()
{
    QFETCH(quint32, type);
    QFETCH(bool, queued);
    // 32 bytes cover the longest read the payload test expects: a word of 8 bytes plus 24 copied
    // ones.
    quint8 payload[32] = {};
    // Logged out, so the worker leaves the queue alone.
    m_manager->AddEvent(type, QStringLiteral("A"), CurrentTimeB64(), payload);
    // Can be checked at once, without polling, because AddEvent decides on the calling thread
    // whether to queue or drop.
    QCOMPARE(m_manager->GetEventCount(), queued ? 1 : 0);
}

// The expected values assume little-endian order: bytes 01 02 03 04 read as an int give
// 0x04030201. "copied" counts the bytes kept after the first word, so the motion row uses 8 + 24 =
// 32 bytes, the whole payload, while 0 means that only the value is kept.
void tst_DeviceEventManager::readsPayloadByType_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<quint64>("value");
    QTest::addColumn<int>("copied");
    // Payload bytes are 1, 2, 3, ... so each word shows which bytes it came from.
    QTest::newRow("6 alarm: first int") << 6u << quint64(0x04030201u) << 0;
    QTest::newRow("9 audio: first word") << 9u << quint64(0x0807060504030201ull) << 0;
    QTest::newRow("16 line: word and 4 bytes") << 16u << quint64(0x0807060504030201ull) << 4;
    QTest::newRow("2 motion: word and 24 bytes") << 2u << quint64(0x0807060504030201ull) << 24;
}

void tst_DeviceEventManager::readsPayloadByType()
{
    QFETCH(quint32, type);
    QFETCH(quint64, value);
    QFETCH(int, copied);
    // The device must be known before the log-in, or the worker would drop the event and nothing
    // would be recorded.
    m_context->add(QStringLiteral("A"));
    // One byte off so the words are not aligned, as a session's record field may not be.
    quint8 block[33];
    for (int i = 0; i < 32; ++i)
        block[i + 1] = quint8(i + 1);
    m_manager->AddEvent(type, QStringLiteral("A"), CurrentTimeB64(), block + 1);
    m_context->logined = true;

    QTRY_COMPARE(m_processor->snapshot().size(), 1);
    const Handled handled = m_processor->snapshot().first();
    QCOMPARE(handled.type, type);
    QCOMPARE(handled.value, value);
    // block + 9 is payload offset 8, just past the first word. For the line row the four expected
    // bytes are 9, 10, 11 and 12. With a count of 0 both sides are empty arrays, which compare
    // equal.
    QCOMPARE(handled.payload, QByteArray(reinterpret_cast<const char *>(block + 9), copied));
}

// Interleaves two devices, so that a worker grouping events by device would give A:2, A:5, B:3 and
// fail.
void tst_DeviceEventManager::eventsWaitForLoginThenRunInArrivalOrder()
{
    m_context->add(QStringLiteral("A"));
    m_context->add(QStringLiteral("B"));
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    m_manager->AddEvent(3, QStringLiteral("B"), CurrentTimeB64(), payload);
    m_manager->AddEvent(5, QStringLiteral("A"), CurrentTimeB64(), payload);
    // Several worker passes go by while nobody is logged in.
    QTest::qWait(350);
    QVERIFY(m_processor->snapshot().isEmpty());
    QCOMPARE(m_manager->GetEventCount(), 3);

    m_context->logined = true;
    QTRY_COMPARE(m_processor->order(), QStringList({"A:2", "B:3", "A:5"}));
    QCOMPARE(m_manager->GetEventCount(), 0);
}

// The unknown device's event is queued first, so recording "known:3" shows that the worker got
// past it instead of stopping or retrying it.
void tst_DeviceEventManager::eventOfUnknownDeviceIsDropped()
{
    m_context->add(QStringLiteral("known"));
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("gone"), CurrentTimeB64(), payload);
    m_manager->AddEvent(3, QStringLiteral("known"), CurrentTimeB64(), payload);
    m_context->logined = true;
    QTRY_COMPARE(m_processor->order(), QStringList({"known:3"}));
    // The handler has run; the worker lets go of the device just after it returns.
    QTRY_VERIFY(m_manager->GetCurrentProcessDevice().isNull());
}

// Five events go in and the two for "A" come out, leaving 3. The log-in stays off until the count
// has been checked, so the worker cannot change the queue in between. Device "a" keeps its event,
// and the remaining three still run in arrival order.
void tst_DeviceEventManager::removeEventKeepsOtherDevicesInOrder()
{
    for (const char *guid : {"A", "a", "B", "C"})
        m_context->add(QLatin1String(guid));
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    m_manager->AddEvent(3, QStringLiteral("B"), CurrentTimeB64(), payload);
    m_manager->AddEvent(5, QStringLiteral("A"), CurrentTimeB64(), payload);
    m_manager->AddEvent(6, QStringLiteral("a"), CurrentTimeB64(), payload);
    m_manager->AddEvent(7, QStringLiteral("C"), CurrentTimeB64(), payload);

    // Nothing is being handled, so this returns after the removal; GUIDs compare case-sensitively.
    m_manager->RemoveEvent(QStringLiteral("A"));
    QCOMPARE(m_manager->GetEventCount(), 3);

    m_context->logined = true;
    QTRY_COMPARE(m_processor->order(), QStringList({"B:3", "a:6", "C:7"}));
}

void tst_DeviceEventManager::removeEventWaitsWhileTheDeviceIsHandled()
{
    m_context->add(QStringLiteral("A"));
    m_processor->hold = true;
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    m_context->logined = true;
    // From here the worker is known to be inside the handler for A, so the current device is set
    // and can be dereferenced on the next line.
    QVERIFY(m_processor->entered.tryAcquire(1, 5000));
    QCOMPARE(m_manager->GetCurrentProcessDevice()->GetGuid(), QStringLiteral("A"));

    // Released by the main thread's own event loop: RemoveEvent must keep serving it while it
    // waits, as it must for a worker that blocks on the main thread.
    bool released = false;
    QTimer::singleShot(200, [&] {
        released = true;
        m_processor->release.release();
    });
    m_manager->RemoveEvent(QStringLiteral("A"));
    // True only if the timer fired during RemoveEvent, since nothing else here runs the event
    // loop. It also shows that the call did not return while A was still being handled.
    QVERIFY(released);
    QVERIFY(m_manager->GetCurrentProcessDevice().isNull());
    // The removal does not undo the event in progress: the processor records it after the release,
    // before the worker clears its current device.
    QCOMPARE(m_processor->order(), QStringList({"A:2"}));
}

// The hook calls RemoveEvent on the worker for the very device that worker is handling. Waiting
// for the handling to end would mean waiting for itself. The record is made after the hook, so
// "A:2" can appear only if the call returned.
void tst_DeviceEventManager::removeEventFromInsideAHandledEventReturns()
{
    m_context->add(QStringLiteral("A"));
    m_processor->onEvent
        = [this](QSharedPointer<KRS::_META_INFO_T> const &event) { m_manager->RemoveEvent(event->strGuid); };
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    m_context->logined = true;
    QTRY_COMPARE(m_processor->order(), QStringList({"A:2"}));
}

void tst_DeviceEventManager::stoppedManagerDropsNewEvents()
{
    quint8 payload[32] = {};
    QVERIFY(m_manager->IsRun());
    m_manager->StopProcess();
    QVERIFY(!m_manager->IsRun());
    // While the manager is stopped, AddEvent discards the event rather than keeping it for a later
    // start; the count after StartProcess() is 1, not 2.
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    QCOMPARE(m_manager->GetEventCount(), 0);

    m_manager->StartProcess();
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    QCOMPARE(m_manager->GetEventCount(), 1);
    // Nobody is logged in, so the queued event cannot drain and the wait has to report failure.
    // ClearEventAll() then empties the queue without a worker pass.
    QVERIFY(!m_manager->waitEventQueueEmpty());
    m_manager->ClearEventAll();
    QCOMPARE(m_manager->GetEventCount(), 0);
}

// Covers the two ways to store a status. By device, a record is created and returned; by GUID, a
// given record only replaces one already present, so it is refused before the first and accepted
// after it.
void tst_DeviceEventManager::deviceStatusLookups()
{
    TySpDeviceInfo device = m_context->add(QStringLiteral("A"));
    QSharedPointer<_DEVSTATUS> sentinel(new _DEVSTATUS);
    QSharedPointer<_DEVSTATUS> out = sentinel;

    QVERIFY(!m_manager->GetDeviceStatus(QStringLiteral("A"), out));
    // A failed lookup leaves the caller's pointer as it was; the sentinel would differ if it had
    // been reset or overwritten.
    QCOMPARE(out, sentinel);
    QSharedPointer<_DEVSTATUS> other(new _DEVSTATUS);
    QVERIFY(!m_manager->AddDeviceStatus(QStringLiteral("A"), other));
    // Confirms that the refused record was not stored in spite of the false answer.
    QVERIFY(!m_manager->GetDeviceStatus(QStringLiteral("A"), out));

    const QSharedPointer<_DEVSTATUS> created = m_manager->AddDeviceStatus(device);
    QVERIFY(created);
    QCOMPARE(created->GetDevice(), device);
    QCOMPARE(created->GetDeviceID(), QStringLiteral("A"));
    QVERIFY(m_manager->GetDeviceStatus(QStringLiteral("A"), out));
    QCOMPARE(out, created);

    QVERIFY(m_manager->AddDeviceStatus(QStringLiteral("A"), other));
    QVERIFY(m_manager->GetDeviceStatus(QStringLiteral("A"), out));
    QCOMPARE(out, other);

    // A null record would later answer "present" with nothing behind it.
    QSharedPointer<_DEVSTATUS> null;
    QVERIFY(!m_manager->AddDeviceStatus(QStringLiteral("A"), null));
    TySpDeviceInfo nullDevice;
    QVERIFY(m_manager->AddDeviceStatus(nullDevice).isNull());

    m_manager->RemoveDeviceStatus(QStringLiteral("A"));
    QVERIFY(!m_manager->GetDeviceStatus(QStringLiteral("A"), out));
}

// A log-out clears the status records of all devices, but neither the queue nor the last-event
// times. The context's own flag stays false throughout, so the worker does not take the queued
// event and its count stays 1.
void tst_DeviceEventManager::logoutEmptiesStatusMapOnly()
{
    TySpDeviceInfo a = m_context->add(QStringLiteral("A"));
    TySpDeviceInfo b = m_context->add(QStringLiteral("B"));
    m_manager->AddDeviceStatus(a);
    m_manager->AddDeviceStatus(b);
    m_manager->UpdateEventInfo(QStringLiteral("A"), XDI_EVENT_MOTION, nullptr, 1, 0);
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);

    QSharedPointer<_DEVSTATUS> out;
    m_manager->slotChangeLogginStatus(true);
    QVERIFY(m_manager->GetDeviceStatus(QStringLiteral("A"), out));
    m_manager->slotChangeLogginStatus(false);
    QVERIFY(!m_manager->GetDeviceStatus(QStringLiteral("A"), out));
    QVERIFY(!m_manager->GetDeviceStatus(QStringLiteral("B"), out));
    QCOMPARE(m_manager->GetEventCount(), 1);
    // With a null time the age of the event is not looked at, so the motion type, 2, comes back
    // however long the test takes.
    QCOMPARE(m_manager->GetValidEvent(QStringLiteral("A"), nullptr), 2);

    // The map is emptied, not shut: a record can be added again straight after the log-out.
    m_manager->AddDeviceStatus(a);
    QVERIFY(m_manager->GetDeviceStatus(QStringLiteral("A"), out));
}

// The two rows around 3 s fix the edge of the default window: an event counts while its age is
// below 3000 ms, so 2999 is in and 3000 is out. The 4 s row would fail under the default and
// passes only because the window was widened to 5 s.
void tst_DeviceEventManager::validEventByDwellTime_data()
{
    QTest::addColumn<int>("dwellSeconds"); // 0 keeps the default
    QTest::addColumn<qint64>("ageMs"); // age of the stored events at the given time
    QTest::addColumn<bool>("nullTime");
    QTest::addColumn<int>("expected");
    QTest::newRow("motion 1 s old") << 0 << qint64(1000) << false << 2;
    QTest::newRow("motion 3 s old") << 0 << qint64(3000) << false << 0;
    QTest::newRow("motion 2.999 s old") << 0 << qint64(2999) << false << 2;
    // 2592000000 ms wraps a 32-bit difference to a negative, "recent" value.
    QTest::newRow("30 days old") << 0 << qint64(30) * 24 * 3600 * 1000 << false << 0;
    QTest::newRow("stored after the given time") << 0 << qint64(-1000) << false << 2;
    // The cast on the first factor makes the whole product 64-bit; 2592000000 does not fit in an
    // int.
    QTest::newRow("null time counts all") << 0 << qint64(30) * 24 * 3600 * 1000 << true << 2;
    QTest::newRow("dwell 5 s, 4 s old") << 5 << qint64(4000) << false << 2;
}

void tst_DeviceEventManager::validEventByDwellTime()
{
    QFETCH(int, dwellSeconds);
    QFETCH(qint64, ageMs);
    QFETCH(bool, nullTime);
    QFETCH(int, expected);
    // Holds for each row because init() makes a new instance, so a dwell time set by an earlier
    // row is gone.
    QCOMPARE(m_manager->GetEventDwellTime(), QDeviceEventManager::kDefaultDwellTimeMs);
    if (dwellSeconds) {
        m_manager->SetEventDwellTime(dwellSeconds);
        // The setter takes seconds and the getter gives milliseconds: 5 goes in and 5000 comes
        // out.
        QCOMPARE(m_manager->GetEventDwellTime(), dwellSeconds * 1000);
    }

    __timeb64 now = stampAt(1700000000, 500);
    // Works in milliseconds so that the borrow between seconds and millis needs no special case.
    // For an age of 2999, 1700000000500 - 2999 = 1699999997501, which splits into 1699999997 s and
    // 501 ms. A negative age gives a stamp later than "now".
    const qint64 storedMs = now.time * 1000 + now.millitm - ageMs;
    __timeb64 stored = stampAt(storedMs / 1000, int(storedMs % 1000));
    m_manager->UpdateEventInfo(QStringLiteral("A"), XDI_EVENT_MOTION, &stored, 1, 0);

    QCOMPARE(m_manager->GetValidEvent(QStringLiteral("A"), nullTime ? nullptr : &now), expected);
    QCOMPARE(m_manager->GetValidEvent(QStringLiteral("unknown"), &now), 0);
}

void tst_DeviceEventManager::eventInfoRecordsLastOccurrence()
{
    const __timeb64 before = CurrentTimeB64();
    // A null time means the current time, so the stored stamp must fall between the readings taken
    // before and after the call.
    m_manager->UpdateEventInfo(QStringLiteral("A"), XDI_EVENT_ALARM, nullptr, 3, 0);
    __timeb64 now = CurrentTimeB64();
    const _LAST_EVENT_INFO info = m_manager->GetEventInfo(QStringLiteral("A"), XDI_EVENT_ALARM);
    QCOMPARE(info.nValue, 3);
    QVERIFY(TimeB64DiffMs(before, info.time) >= 0);
    QVERIFY(TimeB64DiffMs(info.time, now) >= 0);

    // Types are kept apart and OR together.
    __timeb64 stamp = now;
    m_manager->UpdateEventInfo(QStringLiteral("A"), XDI_EVENT_AUDIO_DETECT, &stamp, 7, 0);
    // The type numbers themselves are combined as bits: 6 | 9 is 0110 | 1001 = 15. The two share
    // no bit, so the result needs both types to be present.
    QCOMPARE(m_manager->GetValidEvent(QStringLiteral("A"), &now), 6 | 9);

    // A type that was never recorded reads as all zeros, not as an error, and the same goes for a
    // device that has no record at all.
    const _LAST_EVENT_INFO none = m_manager->GetEventInfo(QStringLiteral("A"), XDI_EVENT_MOTION);
    QCOMPARE(none.nValue, 0);
    QCOMPARE(none.time.time, qint64(0));
    QCOMPARE(m_manager->GetEventInfo(QStringLiteral("B"), XDI_EVENT_ALARM).nValue, 0);
}

void tst_DeviceEventManager::eventDisplaysPerDevice()
{
    // These addresses point at no object. They serve as distinct set members only, so the test
    // holds as long as the manager stores and compares them without dereferencing.
    auto *first = reinterpret_cast<CVistaro *>(quintptr(0x1000));
    auto *second = reinterpret_cast<CVistaro *>(quintptr(0x2000));
    m_manager->AddEventDisp(QStringLiteral("A"), first);
    m_manager->AddEventDisp(QStringLiteral("A"), second);
    m_manager->UpdateEventDisp(QStringLiteral("A"));
    QCOMPARE(m_manager->GetEventDisp(QStringLiteral("A")).size(), 2);
    m_manager->RemoveEventDisp(QStringLiteral("A"), first);
    QCOMPARE(m_manager->GetEventDisp(QStringLiteral("A")), QSet<CVistaro *>({second}));
    m_manager->RemoveEventDisp(QStringLiteral("A"), second);
    QVERIFY(m_manager->GetEventDisp(QStringLiteral("A")).isEmpty());
}

void tst_DeviceEventManager::stopWaitsForThePassItInterrupts()
{
    // A lookup by name succeeds only for types registered at run time, so by now the manager must
    // have registered both names.
    QVERIFY(QMetaType::type("NOTIFY_DEVICE_EVENT") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("PNOTIFY_DEVICE_EVENT") != QMetaType::UnknownType);

    m_context->add(QStringLiteral("A"));
    m_context->add(QStringLiteral("B"));
    m_processor->hold = true;
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    m_manager->AddEvent(3, QStringLiteral("B"), CurrentTimeB64(), payload);
    m_context->logined = true;
    QVERIFY(m_processor->entered.tryAcquire(1, 5000));

    // The stop comes while A is being handled, and is held there with it.
    std::atomic<int> destroyed {-1};
    // The stop needs a thread of its own: it blocks until the worker's pass ends, and that pass
    // ends only when this thread hands out the permits. "destroyed" stays -1 until the call
    // returns, then holds 0 or 1.
    QScopedPointer<QThread> stopper(QThread::create([&] { destroyed = QDeviceEventManager::DestroyInstance(); }));
    stopper->start();
    QVERIFY(!stopper->wait(500));
    QVERIFY(QDeviceEventManager::HasInstance());

    // B was taken in the same pass: it is handled before the stop returns.
    m_processor->release.release();
    // A second entry without a new log-in or event shows that the worker went on to B although the
    // stop had already been asked for.
    QVERIFY(m_processor->entered.tryAcquire(1, 5000));
    QVERIFY(!stopper->isFinished());
    QVERIFY(QDeviceEventManager::HasInstance());
    m_processor->release.release();

    QVERIFY(stopper->wait(QDeviceEventManager::kStopTimeoutMs + 5000));
    QCOMPARE(destroyed.load(), 1);
    QVERIFY(!QDeviceEventManager::HasInstance());
    QCOMPARE(m_processor->order(), QStringList({"A:2", "B:3"}));

    // The old pointer is dangling after the destruction. The new instance starts with an empty
    // queue and needs the context and processor set again, as in init().
    m_manager = QDeviceEventManager::GetInstance();
    QCOMPARE(m_manager->GetEventCount(), 0);
    m_manager->SetContext(m_context);
    m_manager->SetPostProcessor(m_processor);
}

void tst_DeviceEventManager::stopAskedDuringAPassEndsTheWorkerAfterIt()
{
    m_context->add(QStringLiteral("A"));
    m_context->add(QStringLiteral("B"));
    m_context->add(QStringLiteral("C"));
    // A's handling asks for the stop (the worker cannot wait for itself) and queues C, which is for
    // a later pass: the pass goes on to B, and no later pass comes.
    std::atomic<int> stopAnswer {-1};
    // Runs on the worker. The answer is written before A is recorded, so it can be read once "A:2"
    // is in the list.
    m_processor->onEvent = [this, &stopAnswer](QSharedPointer<KRS::_META_INFO_T> const &event) {
        if (event->strGuid != QLatin1String("A"))
            return;
        quint8 block[32] = {};
        m_manager->AddEvent(5, QStringLiteral("C"), CurrentTimeB64(), block);
        stopAnswer = m_manager->setFinishThread(true);
    };
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    m_manager->AddEvent(3, QStringLiteral("B"), CurrentTimeB64(), payload);
    m_context->logined = true;

    QTRY_COMPARE(m_processor->order(), QStringList({"A:2", "B:3"}));
    QCOMPARE(stopAnswer.load(), 0);
    // The worker has ended: the stop returns at once, with C still queued.
    QVERIFY(m_manager->setFinishThread(true));
    QCOMPARE(m_manager->GetEventCount(), 1);
    QCOMPARE(m_processor->order(), QStringList({"A:2", "B:3"}));
    // The hook refers to a local variable of this test, so it is dropped before that variable goes
    // out of scope.
    m_processor->onEvent = nullptr;
}

// The destruction may fail: when the worker does not end in time, the call returns false and the
// same instance stays in use, pointer included. The caller can then try again.
void tst_DeviceEventManager::stopThatTimesOutLeavesTheManagerAlive()
{
    m_context->add(QStringLiteral("A"));
    m_context->add(QStringLiteral("B"));
    m_processor->hold = true;
    quint8 payload[32] = {};
    m_manager->AddEvent(2, QStringLiteral("A"), CurrentTimeB64(), payload);
    m_manager->AddEvent(3, QStringLiteral("B"), CurrentTimeB64(), payload);
    m_context->logined = true;
    QVERIFY(m_processor->entered.tryAcquire(1, 5000));

    // Held past the stop's time limit: deleting the manager would free what the worker is using.
    QVERIFY(!QDeviceEventManager::DestroyInstance());
    QVERIFY(QDeviceEventManager::HasInstance());
    QCOMPARE(QDeviceEventManager::GetInstance(), m_manager);
    // A is still inside its hold, before the record is made, so nothing is listed yet.
    QVERIFY(m_processor->order().isEmpty());

    // Once the pass has finished, a second stop ends it.
    m_processor->hold = false;
    // With the hold cleared first, this one permit is enough: it frees A, and B passes without
    // waiting for one.
    m_processor->release.release();
    QVERIFY(QDeviceEventManager::DestroyInstance());
    QVERIFY(!QDeviceEventManager::HasInstance());
    QCOMPARE(m_processor->order(), QStringList({"A:2", "B:3"}));

    m_manager = QDeviceEventManager::GetInstance();
    m_manager->SetContext(m_context);
    m_manager->SetPostProcessor(m_processor);
}

// Provides a core application without a GUI; its event loop is what the timer and the QTRY checks
// run on.
QTEST_GUILESS_MAIN(tst_DeviceEventManager)
#include "tst_deviceeventmanager.moc"
