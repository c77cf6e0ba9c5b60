/*
 * Drives CMessageSender with handlers that record what they hear in a Probe, whose address travels
 * as the registered user value. With false as its last argument NotifyMessage delivers on the
 * calling thread, so results can be checked at once; with true a worker thread delivers, and the
 * tests poll the Probe or hold the worker with semaphores. Hooks in the Probe block, sleep or
 * throw inside a delivery, which makes the timing of locks and destruction repeatable.
 */
#include "Basis/Common/MessageSender.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

// Differs from 111, the first value sent in handlersGetTheValuesOfTheirKind, so the two kinds of
// handler cannot be mixed up there.
constexpr unsigned long long kNoFirst = 0xDEADull; // what a three-argument handler records as first value

struct Call
{
    int handler;
    unsigned int message;
    unsigned long long first;
    unsigned long long second;
    Qt::HANDLE thread;
    QString threadName;
};

// What the handlers of one test heard; handed to them as their user value.
struct Probe
{
    QMutex mutex;
    QList<Call> calls;
    std::function<void(int handler, unsigned int message)> hook;

    // The call is recorded before the hook runs, so a hook that throws still leaves its call in
    // the list. The hook runs outside the mutex because it may block or sleep while the test
    // thread polls count() or messages(). It is read without the lock, so a test has to set it
    // before the first notification.
    void hear(int handler, unsigned int message, unsigned long long first, unsigned long long second)
    {
        {
            QMutexLocker locker(&mutex);
            calls.append(
                {handler, message, first, second, QThread::currentThreadId(), QThread::currentThread()->objectName()});
        }
        if (hook)
            hook(handler, message);
    }
    int count()
    {
        QMutexLocker locker(&mutex);
        return calls.size();
    }
    QList<unsigned int> messages()
    {
        QMutexLocker locker(&mutex);
        QList<unsigned int> result;
        for (const Call &call : calls)
            result.append(call.message);
        return result;
    }
};

// N gives the instantiations separate identities: the sender registers them as different handlers,
// and the Probe learns which one was called.
template<int N>
void handler4(unsigned int message, unsigned long long first, unsigned long long second, unsigned long long user)
{
    reinterpret_cast<Probe *>(user)->hear(N, message, first, second);
}

template<int N>
void handler3(unsigned int message, unsigned long long value, unsigned long long user)
{
    reinterpret_cast<Probe *>(user)->hear(N, message, kNoFirst, value);
}

// The sender gets a bare address, so the Probe must outlive it. The tests declare the Probe before
// a sender on the stack, or delete the sender themselves before the Probe goes.
unsigned long long user(Probe &probe)
{
    return reinterpret_cast<unsigned long long>(&probe);
}

// Handlers are called in the order of their addresses; this is the one called first.
int firstOfTwo()
{
    // The linker decides which address is lower, so the order is worked out at run time instead of
    // assuming that handler 0 comes first.
    return reinterpret_cast<quintptr>(&handler4<0>) < reinterpret_cast<quintptr>(&handler4<1>) ? 0 : 1;
}

// The queue test reads this name back as the object name of the thread its handler runs on.
class NamedSender : public CMessageSender
{
public:
    NamedSender() { m_strThreadName = QStringLiteral("NamedSender"); }
};

} // namespace

class tst_MessageSender : public QObject
{
    Q_OBJECT

private slots:
    void registeringTwiceKeepsTheFirstUserValue();
    void handlersGetTheValuesOfTheirKind();
    void unregisteredHandlerHearsNothing();
    void messageLocksAreCounted();
    void lockAppliesWhenNotifiedNotWhenDelivered();
    void queuedMessagesArriveInOrderOnTheSendersWorker();
    void throwingHandlerDoesNotStopTheNext();
    void skippedIdIsNotDelivered();
    void sendWorkerWithAnotherKeyDoesNothing();
    void destructionDropsNewMessagesAndWaitsForTheDelivery();
    void destructionLogsADeliveryThatDoesNotEnd();
};

void tst_MessageSender::registeringTwiceKeepsTheFirstUserValue()
{
    Probe first;
    Probe second;
    CMessageSender sender;
    QVERIFY(sender.RegisterHandler(&handler4<0>, user(first)));
    QVERIFY(!sender.RegisterHandler(&handler4<0>, user(second)));
    sender.NotifyMessage(1, 2, 3, false);
    QCOMPARE(first.count(), 1);
    QCOMPARE(second.count(), 0);
}

void tst_MessageSender::handlersGetTheValuesOfTheirKind()
{
    Probe probe;
    CMessageSender sender;
    QVERIFY(sender.RegisterHandler(&handler3<0>, user(probe)));
    QVERIFY(sender.RegisterHandler(&handler4<1>, user(probe)));
    sender.NotifyMessage(5, 111, 222, false);
    QCOMPARE(probe.count(), 2);
    // Delivery was on this thread and is over, so the list can be read without the mutex.
    for (const Call &call : probe.calls) {
        QCOMPARE(call.message, 5u);
        QCOMPARE(call.thread, QThread::currentThreadId());
        QCOMPARE(call.second, 222ull);
        // The three-argument form receives the second value, 222, and never sees 111.
        QCOMPARE(call.first, call.handler == 0 ? kNoFirst : 111ull);
    }
}

void tst_MessageSender::unregisteredHandlerHearsNothing()
{
    Probe probe;
    CMessageSender sender;
    sender.RegisterHandler(&handler3<0>, user(probe));
    sender.RegisterHandler(&handler4<1>, user(probe));
    sender.UnregisterHandler(&handler3<0>);
    sender.UnregisterHandler(&handler3<1>); // never registered: no effect
    sender.NotifyMessage(5, 1, 2, false);
    QCOMPARE(probe.count(), 1);
    QCOMPARE(probe.calls.at(0).handler, 1);
}

void tst_MessageSender::messageLocksAreCounted()
{
    Probe probe;
    CMessageSender sender;
    sender.RegisterHandler(&handler4<0>, user(probe));
    sender.LockMessage(7);
    sender.LockMessage(7);
    sender.UnlockMessage(7);
    QVERIFY(sender.IsLocked(7));
    // Two locks less one unlock leave a count of one, so both the direct and the queued form are
    // dropped.
    sender.NotifyMessage(7, 0, 0, false);
    sender.NotifyMessage(7, 0, 0, true);
    // An unlock without a lock has no effect: 8 stays unlocked and the count of 7 is untouched.
    sender.UnlockMessage(8); // never locked
    QVERIFY(!sender.IsLocked(8));
    QVERIFY(sender.IsLocked(7));
    sender.UnlockMessage(7);
    QVERIFY(!sender.IsLocked(7));
    // Message 9 acts as a marker: it is queued after the locked 7, so a 7 that had been queued by
    // mistake would arrive ahead of it.
    sender.NotifyMessage(9, 0, 0, true);
    QTRY_COMPARE(probe.messages(), QList<unsigned int> {9});
    // The messages notified while locked are lost, not held back.
    QTest::qWait(30);
    QCOMPARE(probe.messages(), QList<unsigned int> {9});
}

void tst_MessageSender::lockAppliesWhenNotifiedNotWhenDelivered()
{
    Probe probe;
    QSemaphore started;
    QSemaphore open;
    // Holds the worker inside message 1, so what is queued meanwhile stays undelivered while the
    // lock changes. The 10 s limit keeps a failed test from hanging the worker for good.
    probe.hook = [&](int, unsigned int message) {
        if (message == 1) {
            started.release();
            open.tryAcquire(1, 10000);
        }
    };
    CMessageSender sender;
    sender.RegisterHandler(&handler4<0>, user(probe));
    sender.NotifyMessage(1, 0, 0, true);
    QVERIFY(started.tryAcquire(1, 5000));
    sender.NotifyMessage(2, 0, 0, true); // waits behind message 1
    sender.LockMessage(2);
    sender.NotifyMessage(2, 0, 0, true); // dropped
    open.release();
    // The 2 queued before the lock still arrives although 2 is locked by now; the one sent after
    // it does not. Checking the lock at delivery would give {1}, and ignoring it {1, 2, 2}.
    QTRY_COMPARE(probe.messages(), (QList<unsigned int> {1, 2}));
    QTest::qWait(30);
    QCOMPARE(probe.count(), 2);
}

void tst_MessageSender::queuedMessagesArriveInOrderOnTheSendersWorker()
{
    Probe probe;
    NamedSender sender;
    sender.RegisterHandler(&handler4<0>, user(probe));
    constexpr unsigned int kMessages = 500;
    for (unsigned int i = 0; i < kMessages; ++i)
        sender.NotifyMessage(i, i, i * 2, true);
    QTRY_COMPARE_WITH_TIMEOUT(probe.count(), int(kMessages), 10000);
    // With all 500 calls recorded nothing is appended any more, so the list is read without the
    // mutex. One entry in the set means that a single worker delivered them all.
    QSet<Qt::HANDLE> threads;
    for (unsigned int i = 0; i < kMessages; ++i) {
        const Call &call = probe.calls.at(int(i));
        QCOMPARE(call.message, i);
        QCOMPARE(call.first, i);
        QCOMPARE(call.second, i * 2ull);
        QCOMPARE(call.threadName, QStringLiteral("NamedSender"));
        threads.insert(call.thread);
    }
    QCOMPARE(threads.size(), 1);
    QVERIFY(!threads.contains(QThread::currentThreadId()));
}

void tst_MessageSender::throwingHandlerDoesNotStopTheNext()
{
    Probe probe;
    const int thrower = firstOfTwo();
    // The handler called first has to be the one that throws; if it were the last, there would be
    // no later handler to lose.
    probe.hook = [thrower](int handler, unsigned int) {
        if (handler == thrower)
            throw std::runtime_error("receiver fault");
    };
    CMessageSender sender;
    sender.RegisterHandler(&handler4<0>, user(probe));
    sender.RegisterHandler(&handler4<1>, user(probe));
    sender.NotifyMessage(3, 0, 0, false);
    QCOMPARE(probe.count(), 2);
    QCOMPARE(probe.calls.at(0).handler, thrower);
    sender.NotifyMessage(4, 0, 0, true);
    // Two more calls on top of the two direct ones: the worker gets past the exception as well.
    QTRY_COMPARE(probe.count(), 4);
}

void tst_MessageSender::skippedIdIsNotDelivered()
{
    Probe probe;
    CMessageSender sender;
    sender.RegisterHandler(&handler4<0>, user(probe));
    sender.NotifyMessage(CMessageSender::kSkippedMessage, 0, 0, true);
    // Queued second, so a delivered kSkippedMessage would stand ahead of it and the list could
    // never equal {3}.
    sender.NotifyMessage(3, 0, 0, true);
    QTRY_COMPARE(probe.messages(), QList<unsigned int> {3});
}

void tst_MessageSender::sendWorkerWithAnotherKeyDoesNothing()
{
    Probe probe;
    CMessageSender sender;
    sender.RegisterHandler(&handler4<0>, user(probe));
    QVERIFY(!CMessageSender::SendWorker(&sender, ~0ul));
    sender.SendWorkerCore(); // empty queue: nothing to deliver
    QCOMPARE(probe.count(), 0);
}

void tst_MessageSender::destructionDropsNewMessagesAndWaitsForTheDelivery()
{
    Probe probe;
    QSemaphore started;
    QSemaphore open;
    std::atomic<bool> deliveryEnded {false};
    auto *sender = new CMessageSender;
    // Blocking in the first handler leaves the second still to be called for message 1 when
    // destruction begins.
    const int blocker = firstOfTwo();
    probe.hook = [&](int handler, unsigned int message) {
        if (handler != blocker || message != 1)
            return;
        started.release();
        open.tryAcquire(1, 10000);
        // Destruction has begun by now: neither form reaches a handler.
        sender->NotifyMessage(2, 0, 0, true);
        sender->NotifyMessage(3, 0, 0, false);
        // Widens the gap before the flag is set: a destructor that did not wait for the handler
        // would return first, and endedWhenDeleted would be false.
        QThread::msleep(100);
        deliveryEnded = true;
    };
    sender->RegisterHandler(&handler4<0>, user(probe));
    sender->RegisterHandler(&handler4<1>, user(probe));
    sender->NotifyMessage(1, 0, 0, true);
    sender->NotifyMessage(4, 0, 0, true); // queued behind: dropped with the sender
    QVERIFY(started.tryAcquire(1, 5000));

    bool endedWhenDeleted = false;
    // Deletion needs its own thread because the destructor waits for the hook, and the hook waits
    // for this thread to release `open`.
    std::thread destroyer([&] {
        delete sender;
        endedWhenDeleted = deliveryEnded;
    });
    // Gives the destructor time to begin before the hook goes on to send messages 2 and 3.
    QThread::msleep(200);
    open.release();
    destroyer.join();

    QVERIFY(endedWhenDeleted);
    // One call in all: the second handler of message 1 is skipped, and messages 2, 3 and 4 are
    // dropped.
    QCOMPARE(probe.count(), 1);
    QCOMPARE(probe.calls.at(0).handler, blocker);
    QCOMPARE(probe.calls.at(0).message, 1u);
}

void tst_MessageSender::destructionLogsADeliveryThatDoesNotEnd()
{
    Probe probe;
    QSemaphore started;
    std::atomic<bool> deliveryEnded {false};
    probe.hook = [&](int, unsigned int) {
        started.release();
        // Longer than the 1000 ms named in the warning, so the destructor has to log before the
        // delivery ends.
        QThread::msleep(1500);
        deliveryEnded = true;
    };
    auto *sender = new CMessageSender;
    sender->RegisterHandler(&handler4<0>, user(probe));
    sender->NotifyMessage(1, 0, 0, true);
    QVERIFY(started.tryAcquire(1, 5000));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has not ended 1000 ms after the stop"));
    delete sender;
    // The warning does not end the wait: the destructor returns only after the handler has
    // finished, so the Probe is still alive for it.
    QVERIFY(deliveryEnded);
}

QTEST_GUILESS_MAIN(tst_MessageSender)
#include "tst_messagesender.moc"
