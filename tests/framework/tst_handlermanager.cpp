/*
 * Checks the registry that passes a device's messages and stream frames on to registered pairs of
 * handler function and context: call order, duplicates, removal, exceptions, and removal while a
 * notification is running. The handlers defined here write what happened into a Log or a global,
 * and the tests compare that once the notification has returned. Two of the threaded cases hold
 * handlers inside a notification with atomics, so the overlap they need happens on every run and
 * not by luck. Further cases look at the records themselves: how a message is built from plain
 * values and how CopyTo treats records of different sizes. main sets up logging before the tests,
 * because one case expects a debug line.
 */
#include "Framework/CameraHandlerManager.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTest>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

// Each context is a log that the handlers append their name to.
struct Log
{
    QStringList calls;
    std::mutex lock;
    // Takes the lock for each entry; the tests read calls directly, which works because they do so
    // only after NotifyMessage has returned.
    void add(const QString &name)
    {
        std::lock_guard<std::mutex> locker(lock);
        calls << name;
    }
};

// Handed to the registry as a bare void pointer, so it has to stay alive for as long as its pair
// can still be called. Several contexts may share one Log, which is how calls of different
// handlers end up in a single ordered list.
struct Context
{
    Log *log;
    QString name;
};

void recordA(unsigned long long, _XDINOTIFYMSG *, void *context)
{
    auto *c = static_cast<Context *>(context);
    c->log->add(QStringLiteral("A:") + c->name);
}

void recordB(unsigned long long, _XDINOTIFYMSG *, void *context)
{
    auto *c = static_cast<Context *>(context);
    c->log->add(QStringLiteral("B:") + c->name);
}

// Logs before it throws, so a test can count the calls that ended in an exception.
void throwing(unsigned long long, _XDINOTIFYMSG *, void *context)
{
    static_cast<Context *>(context)->log->add(QStringLiteral("throw"));
    throw std::runtime_error("handler failed");
}

// Opens the inherited handler list to the tests, which need IsEmpty to see that nothing is left
// behind after removal; notifications alone would not show a leftover empty entry.
class Registry : public CCameraHandlerManager
{
public:
    CHandlerManager<XDIMessageHandler> &messages() { return m_messageHandlers; }
};

} // namespace

// The test runner calls the private slots in the order they are declared here; a slot ending in
// _data supplies the rows for the slot of the same name without that ending.
class tst_HandlerManager : public QObject
{
    Q_OBJECT

private slots:
    void callsFunctionsByAddressAndContextsInRegistrationOrder();
    void keepsOnePairRegisteredTwice();
    void startsAFreshListAfterTheLastContextWentAway();
    void unregisteringAnAbsentPairDoesNothing();
    void goesOnAfterAHandlerThrows();
    void handlerUnregisteredByAnotherIsNotCalledAfterwards();
    void unregisterWaitsForARunningNotification();
    void unregisterFromInsideTheHandlerDoesNotDeadlock();
    void twoHandlersUnregisterEachOthersRegistryAtOnce();
    void messageFromValuesIsAZeroedRecordOfTheCaller();
    void streamHandlersGetTheObjectsHandle();
    void copyToCopiesTheSmallerSize_data();
    void copyToCopiesTheSmallerSize();
};

// Two orders are at work: functions go by address, and the contexts of one function go by
// registration. recordB gets two and then one, so B:2 comes before B:1 although recordA was
// registered in between.
void tst_HandlerManager::callsFunctionsByAddressAndContextsInRegistrationOrder()
{
    Registry registry;
    Log log;
    Context one {&log, QStringLiteral("1")};
    Context two {&log, QStringLiteral("2")};
    registry.RegisterMessageHandler(recordB, &two);
    registry.RegisterMessageHandler(recordA, &one);
    registry.RegisterMessageHandler(recordB, &one);
    registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);

    // Which function has the lower address is up to the linker, so the expected list is built at
    // run time. std::less is used because it gives a total order for pointers, which the plain <
    // operator does not promise. With recordA lower the log is A:1, B:2, B:1.
    const bool aFirst = std::less<XDIMessageHandler>()(recordA, recordB);
    const QStringList a {QStringLiteral("A:1")};
    const QStringList b {QStringLiteral("B:2"), QStringLiteral("B:1")};
    QCOMPARE(log.calls, aFirst ? a + b : b + a);
}

void tst_HandlerManager::keepsOnePairRegisteredTwice()
{
    Registry registry;
    Log log;
    Context one {&log, QStringLiteral("1")};
    registry.RegisterMessageHandler(recordA, &one);
    registry.RegisterMessageHandler(recordA, &one);
    registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);
    // A second entry here would mean that a repeated pair is stored twice and called twice.
    QCOMPARE(log.calls, QStringList {QStringLiteral("A:1")});
}

// Removing the last context of a function must remove its whole entry. If the old list survived,
// the later registration would join it and the log could show A:1 or A:2 beside A:3.
void tst_HandlerManager::startsAFreshListAfterTheLastContextWentAway()
{
    Registry registry;
    Log log;
    Context one {&log, QStringLiteral("1")};
    Context two {&log, QStringLiteral("2")};
    Context three {&log, QStringLiteral("3")};
    registry.RegisterMessageHandler(recordA, &one);
    registry.RegisterMessageHandler(recordA, &two);
    registry.UnregisterMessageHandler(recordA, &one);
    registry.UnregisterMessageHandler(recordA, &two);
    QVERIFY(registry.messages().IsEmpty());
    registry.RegisterMessageHandler(recordA, &three);
    registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);
    QCOMPARE(log.calls, QStringList {QStringLiteral("A:3")});
}

void tst_HandlerManager::unregisteringAnAbsentPairDoesNothing()
{
    Registry registry;
    Log log;
    Context one {&log, QStringLiteral("1")};
    Context two {&log, QStringLiteral("2")};
    // Three kinds of absence follow: nothing registered at all, a known function with another
    // context, and a known context with another function. None of them may disturb the pair
    // recordA with one.
    registry.UnregisterMessageHandler(recordA, &one); // empty registry
    registry.RegisterMessageHandler(recordA, &one);
    registry.UnregisterMessageHandler(recordA, &two);
    registry.UnregisterMessageHandler(recordB, &one);
    registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);
    QCOMPARE(log.calls, QStringList {QStringLiteral("A:1")});
}

// An exception must neither leave NotifyMessage nor end the round of calls. throwing is registered
// with two contexts, so the test covers both going on within one function's list and going on to
// other functions.
void tst_HandlerManager::goesOnAfterAHandlerThrows()
{
    Registry registry;
    Log log;
    Context first {&log, QStringLiteral("first")};
    Context second {&log, QStringLiteral("second")};
    registry.RegisterMessageHandler(throwing, &first);
    registry.RegisterMessageHandler(recordA, &second);
    registry.RegisterMessageHandler(recordB, &second);
    registry.RegisterMessageHandler(throwing, &second);
    // One expectation covers one message, so the line appears twice for the two throws; an
    // expected message that never arrives fails the test.
    QTest::ignoreMessage(QtDebugMsg, "[CCameraHandlerManager::NotifyMesasge] ERROR - Occur exception in handler");
    QTest::ignoreMessage(QtDebugMsg, "[CCameraHandlerManager::NotifyMesasge] ERROR - Occur exception in handler");
    registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);
    // Only counts and presence are checked, because the order among throwing, recordA and recordB
    // depends on their addresses.
    QCOMPARE(log.calls.count(QStringLiteral("throw")), 2);
    QVERIFY(log.calls.contains(QStringLiteral("A:second")));
    QVERIFY(log.calls.contains(QStringLiteral("B:second")));
}

namespace {
// A handler receives a single context pointer, so what else it needs comes through these globals.
// They point at locals of the running test, and each test that uses them sets them before it
// notifies.
Registry *g_registry = nullptr;
Context *g_victim = nullptr;

// Removes the victim's pairs from inside a running notification, on the same thread that is making
// the calls.
void unregisterVictim(unsigned long long, _XDINOTIFYMSG *, void *context)
{
    static_cast<Context *>(context)->log->add(QStringLiteral("remover"));
    g_registry->UnregisterMessageHandler(recordA, g_victim);
    g_registry->UnregisterMessageHandler(recordB, g_victim);
}
} // namespace

void tst_HandlerManager::handlerUnregisteredByAnotherIsNotCalledAfterwards()
{
    // Once UnregisterHandler has returned its pair is never called again, even by a
    // notification that copied the registry before: the program frees the context right after.
    Registry registry;
    Log log;
    Context remover {&log, QStringLiteral("r")};
    Context victim {&log, QStringLiteral("v")};
    // Must be set before the notification, since unregisterVictim dereferences both.
    g_registry = &registry;
    g_victim = &victim;
    registry.RegisterMessageHandler(unregisterVictim, &remover);
    registry.RegisterMessageHandler(recordA, &victim);
    registry.RegisterMessageHandler(recordB, &victim);
    registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);
    // Whatever ran before the remover (by address order) ran; nothing ran after it.
    const int at = log.calls.indexOf(QStringLiteral("remover"));
    QVERIFY(at >= 0);
    // If the addresses run recordA, unregisterVictim, recordB, the log is A:v, remover: the index
    // is 1 and the size 2. A call to recordB after the remover would make the size 3.
    QCOMPARE(log.calls.size(), at + 1);
    // The second round starts from an empty log and shows that the removal lasts: only the remover
    // is still registered.
    log.calls.clear();
    registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);
    QCOMPARE(log.calls, QStringList {QStringLiteral("remover")});
}

namespace {
// 0 before the handler runs, 1 while it is inside, 2 when it is about to return. Atomic because
// the notifying thread writes it while other threads read it.
std::atomic<int> g_step {0};
std::atomic<bool> g_release {false};

void blockingHandler(unsigned long long, _XDINOTIFYMSG *, void *)
{
    g_step = 1; // running
    while (!g_release)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Leaves a gap between release and finish, so that an unregister call which returned on
    // release, and not on the handler's end, would still read step 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    g_step = 2; // finished
}
} // namespace

void tst_HandlerManager::unregisterWaitsForARunningNotification()
{
    Registry registry;
    int context = 0;
    g_step = 0;
    g_release = false;
    registry.RegisterMessageHandler(blockingHandler, &context);
    std::thread notifier([&] { registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0); });
    // Unregistering must not start before the handler is inside its call, otherwise there would be
    // nothing to wait for.
    while (g_step != 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::atomic<bool> returned {false};
    int stepWhenReturned = -1;
    std::thread remover([&] {
        registry.UnregisterMessageHandler(blockingHandler, &context);
        // Read straight after the call returns, as this moment is what the test is about. The
        // plain int is read by the test only after the join.
        stepWhenReturned = g_step;
        returned = true;
    });
    // Gives a premature return time to show itself before the flag is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QVERIFY(!returned); // still waiting for the handler
    g_release = true;
    remover.join();
    notifier.join();
    QCOMPARE(stepWhenReturned, 2);
    QVERIFY(registry.messages().IsEmpty());
}

namespace {
int g_selfCalls = 0;
// Uses both ways of removal on its own pair. If either waited for the running notification, it
// would wait for its own caller and never return.
void unregistersItself(unsigned long long, _XDINOTIFYMSG *, void *context)
{
    ++g_selfCalls;
    g_registry->UnregisterMessageHandler(unregistersItself, context);
    g_registry->UnregisterAllMessageHandlers();
}
} // namespace

void tst_HandlerManager::unregisterFromInsideTheHandlerDoesNotDeadlock()
{
    Registry registry;
    g_registry = &registry;
    g_selfCalls = 0;
    int context = 0;
    registry.RegisterMessageHandler(unregistersItself, &context);
    // A handler that blocked itself would keep this thread from ending, and the join would hang.
    std::thread notifier([&] { registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0); });
    notifier.join();
    // The list is empty by now, so the count stays at 1.
    registry.NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);
    QCOMPARE(g_selfCalls, 1);
}

namespace {
// One of two registries whose first handler, once both are inside a notification, unregisters
// every handler of the other registry; the second context only counts its calls.
struct Crossing
{
    Registry *other = nullptr;
    std::atomic<int> *inside = nullptr; // first handlers inside their notification
    std::atomic<bool> returned {false};
    std::atomic<int> secondCalls {0};
    bool first = true;
    Crossing *firstOfRegistry = nullptr; // the second context's first
};

// Waits until both first handlers are inside, so that each one unregisters from a registry whose
// notification is certainly running.
void crossingHandler(unsigned long long, _XDINOTIFYMSG *, void *context)
{
    auto *crossing = static_cast<Crossing *>(context);
    if (!crossing->first) {
        ++crossing->firstOfRegistry->secondCalls;
        return;
    }
    ++*crossing->inside;
    while (crossing->inside->load() < 2)
        std::this_thread::yield();
    crossing->other->UnregisterAllMessageHandlers();
    crossing->returned = true;
}
} // namespace

void tst_HandlerManager::twoHandlersUnregisterEachOthersRegistryAtOnce()
{
    // Each waited for the other's running notification before: a deadlock. Now the second to
    // wait sees that the other waits for it and returns; the other's notification makes no
    // further call, then the first returns too.
    Registry registries[2];
    std::atomic<int> inside {0};
    Crossing first[2];
    Crossing second[2];
    // Registry 0 gets the context that clears registry 1 and the other way round. The first
    // context is registered before the second, so it is called first and the second is still due
    // when the removal takes place.
    for (int i = 0; i < 2; ++i) {
        first[i].other = &registries[1 - i];
        first[i].inside = &inside;
        second[i].first = false;
        second[i].firstOfRegistry = &first[i];
        registries[i].RegisterMessageHandler(crossingHandler, &first[i]);
        registries[i].RegisterMessageHandler(crossingHandler, &second[i]);
    }
    std::atomic<int> ended {0};
    for (int i = 0; i < 2; ++i) {
        // Detached, since a join would hang for good if the two handlers blocked each other.
        std::thread([&, i] {
            registries[i].NotifyMessage(7, XDI_MSG_CONNECTED, 0, 0);
            ++ended;
        }).detach();
    }
    // Ends the whole process on a timeout: returning would destroy registries and contexts that
    // the stuck threads still use.
    if (!QTest::qWaitFor([&] { return ended.load() == 2; }, 10000))
        qFatal("the two unregistering handlers wait for each other");
    QVERIFY(first[0].returned && first[1].returned);
    // A count above 0 would mean a context was called after UnregisterAllMessageHandlers had
    // removed it.
    QCOMPARE(first[0].secondCalls.load(), 0);
    QCOMPARE(first[1].secondCalls.load(), 0);
    QVERIFY(registries[0].messages().IsEmpty() && registries[1].messages().IsEmpty());
}

namespace {
_XDINOTIFYMSG g_seen;
unsigned long long g_seenHandle = 0;
void copyMessage(unsigned long long handle, _XDINOTIFYMSG *message, void *)
{
    g_seenHandle = handle;
    // Copies raw bytes because the test looks at single bytes later; an assignment would be free
    // to leave out padding.
    std::memcpy(static_cast<void *>(&g_seen), static_cast<const void *>(message), sizeof g_seen);
}
} // namespace

void tst_HandlerManager::messageFromValuesIsAZeroedRecordOfTheCaller()
{
    Registry registry;
    registry.RegisterMessageHandler(copyMessage, nullptr);
    registry.NotifyMessage(0x1234, XDI_MSG_STREAM_OPENED, 0xFEDCBA9876543210ull, -5);
    QCOMPARE(g_seenHandle, 0x1234ull);
    QCOMPARE(g_seen.m_size, 64);
    QCOMPARE(g_seen.type, uint32_t(3));
    QCOMPARE(g_seen.param1, 0xFEDCBA9876543210ull);
    QCOMPARE(g_seen.param2, -5);
    const auto *bytes = reinterpret_cast<const uint8_t *>(&g_seen);
    // The values end before byte 28, and from there on the record must be zero; bytes 34 to 39 are
    // left out of the check.
    for (int i = 28; i < 64; ++i) {
        if (i < 34 || i >= 40)
            QCOMPARE(int(bytes[i]), 0);
    }
}

namespace {
QList<QPair<unsigned long long, int>> g_frames;
void streamHandler(unsigned long long handle, _XDISTREAMDATA *data, void *)
{
    g_frames.append({handle, static_cast<int>(data->length)});
}
} // namespace

void tst_HandlerManager::streamHandlersGetTheObjectsHandle()
{
    Registry registry;
    g_frames.clear();
    registry.RegisterStreamHandler(streamHandler, nullptr);
    _XDISTREAMDATA data;
    data.length = 99;
    registry.NotifyStream(42, &data);
    registry.UnregisterAllStreamHandlers();
    // Comes after the removal, so it must add no second entry.
    registry.NotifyStream(42, &data);
    QCOMPARE(g_frames.size(), 1);
    QCOMPARE(g_frames.first().first, 42ull);
    QCOMPARE(g_frames.first().second, 99);
}

void tst_HandlerManager::copyToCopiesTheSmallerSize_data()
{
    QTest::addColumn<bool>("intoSmaller");
    QTest::newRow("into a smaller record") << true;
    QTest::newRow("into a larger record") << false;
}

void tst_HandlerManager::copyToCopiesTheSmallerSize()
{
    QFETCH(bool, intoSmaller);
    // An audio header (112 bytes) and a video header (40 bytes) with every field byte marked.
    _XDIDATAAUDIO audio;
    _XDIDATAVIDEO video;
    auto *audioBytes = reinterpret_cast<uint8_t *>(&audio);
    auto *videoBytes = reinterpret_cast<uint8_t *>(&video);
    // Marking starts at byte 12 to keep what the constructors wrote before it; the m_size checks
    // below rely on that.
    std::memset(audioBytes + 12, 0xAA, sizeof audio - 12);
    std::memset(videoBytes + 12, 0x55, sizeof video - 12);
    if (intoSmaller) {
        audio.CopyTo(&video);
        for (size_t i = 12; i < sizeof video; ++i)
            QCOMPARE(int(videoBytes[i]), 0xAA);
        // The destination keeps its own size: as a source later it copies only its 40 bytes.
        QCOMPARE(video.m_size, 40);
    } else {
        video.CopyTo(&audio);
        for (size_t i = 12; i < sizeof video; ++i)
            QCOMPARE(int(audioBytes[i]), 0x55);
        // Beyond the 40 bytes of the source, bytes 40 to 111 must still hold the destination's own
        // mark.
        for (size_t i = sizeof video; i < sizeof audio; ++i)
            QCOMPARE(int(audioBytes[i]), 0xAA);
        QCOMPARE(audio.m_size, 112);
    }
}

// The exception line is a debug line of a category that is quiet by default, and the test runner
// switches debug output off: both are undone here.
int main(int argc, char **argv)
{
    // Rules from the environment override those set in code, so the variable has to go before the
    // application object is created.
    qunsetenv("QT_LOGGING_RULES");
    QLoggingCategory::setFilterRules(QStringLiteral("ruridure.devices.handlers.debug=true"));
    QCoreApplication app(argc, argv);
    tst_HandlerManager test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_handlermanager.moc"
