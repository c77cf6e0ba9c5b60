#include "Events/ReconnectManager.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QDateTime>
#include <QTest>

#include <functional>

// The session as reconnection sees it; the library under test only passes pointers to it. The
// number is the registry's, which renumbers sessions when one is deleted; the manager never
// learns it.
class CXDIManage
{
public:
    explicit CXDIManage(unsigned int id)
        : sessionId(id)
    { }
    unsigned int sessionId;
    bool connected = false;
    int reconnects = 0;
    int connectedQueries = 0;
};

namespace {

// A registry of test sessions that counts what is asked of each.
class FakeSessions : public IReconnectSessions
{
public:
    QVector<QSharedPointer<CXDIManage>> GetAllManage() override
    {
        QMutexLocker locker(&mutex);
        return registry;
    }
    bool IsConnected(CXDIManage *session) override
    {
        ++session->connectedQueries;
        return session->connected;
    }
    void Reconnect(CXDIManage *session) override
    {
        ++session->reconnects;
        if (onReconnect)
            onReconnect(session);
    }
    QSharedPointer<CXDIManage> add(unsigned int id)
    {
        QSharedPointer<CXDIManage> session(new CXDIManage(id));
        QMutexLocker locker(&mutex);
        registry.append(session);
        return session;
    }

    QMutex mutex;
    QVector<QSharedPointer<CXDIManage>> registry;
    std::function<void(CXDIManage *)> onReconnect;
};

QDateTime past()
{
    return QDateTime::currentDateTime().addSecs(-60);
}

} // namespace

class tst_ReconnectManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sameSessionTwiceKeepsTheFirstTime();
    void newSessionWithAReusedNumberIsQueued();
    void renumberedSessionIsQueuedAndTriedOnce();
    void disabledManagerQueuesNothing();
    void nullSessionAndMissingRegistryQueueNothing();
    void dueEntryIsTriedOnce_data();
    void dueEntryIsTriedOnce();
    void entryNotYetDueWaits();
    void entryOfADeletedSessionIsDroppedUntouched();
    void reconnectRunsWithoutTheManagersLocks();
    void entryRemovedDuringAStepIsNotTried();
    void removalTakesOnlyThatSession();
    void destroyEmptiesAndFreshInstanceIsEnabled();

private:
    FakeSessions *m_sessions = nullptr;
    QReconnectManager *m_manager = nullptr;
};

void tst_ReconnectManager::init()
{
    m_sessions = new FakeSessions;
    m_manager = QReconnectManager::GetInstance();
    m_manager->SetSessions(m_sessions);
}

void tst_ReconnectManager::cleanup()
{
    QReconnectManager::DestroyInstance();
    QVERIFY(!QReconnectManager::HasInstance());
    delete m_sessions;
}

void tst_ReconnectManager::sameSessionTwiceKeepsTheFirstTime()
{
    auto session = m_sessions->add(1);
    const QDateTime first = past();
    m_manager->AddDevice({session.data(), first});
    m_manager->AddDevice({session.data(), first.addSecs(30)});
    const auto pending = m_manager->GetPendingDevices();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().second, first);
}

void tst_ReconnectManager::newSessionWithAReusedNumberIsQueued()
{
    auto queued = m_sessions->add(2);
    m_manager->AddDevice({queued.data(), past()});
    // The registry deleted a session before it and renumbered it; a new session then gets the
    // number it had.
    queued->sessionId = 1;
    auto fresh = m_sessions->add(2);
    m_manager->AddDevice({fresh.data(), past()});
    const auto pending = m_manager->GetPendingDevices();
    QCOMPARE(pending.size(), 2);
    QCOMPARE(pending.at(0).first, queued.data());
    QCOMPARE(pending.at(1).first, fresh.data());
}

void tst_ReconnectManager::renumberedSessionIsQueuedAndTriedOnce()
{
    auto session = m_sessions->add(2);
    const QDateTime first = past();
    m_manager->AddDevice({session.data(), first});
    session->sessionId = 1;
    m_manager->AddDevice({session.data(), first.addSecs(10)});
    const auto pending = m_manager->GetPendingDevices();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().second, first);

    // Still down after its attempt: one attempt in the step all the same.
    m_manager->TryReconnect();
    QCOMPARE(session->reconnects, 1);
    QVERIFY(m_manager->GetPendingDevices().isEmpty());
}

void tst_ReconnectManager::disabledManagerQueuesNothing()
{
    auto session = m_sessions->add(1);
    m_manager->Enable(false);
    m_manager->AddDevice({session.data(), past()});
    QVERIFY(m_manager->GetPendingDevices().isEmpty());
    m_manager->Enable(true);
    m_manager->AddDevice({session.data(), past()});
    QCOMPARE(m_manager->GetPendingDevices().size(), 1);
}

void tst_ReconnectManager::nullSessionAndMissingRegistryQueueNothing()
{
    m_manager->AddDevice({nullptr, past()});
    QVERIFY(m_manager->GetPendingDevices().isEmpty());

    auto session = m_sessions->add(1);
    m_manager->SetSessions(nullptr);
    QTest::ignoreMessage(QtWarningMsg, "QReconnectManager: no session registry; reconnection not queued");
    m_manager->AddDevice({session.data(), past()});
    QVERIFY(m_manager->GetPendingDevices().isEmpty());
}

void tst_ReconnectManager::dueEntryIsTriedOnce_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("reconnects");
    QTest::newRow("down: reconnected") << false << 1;
    QTest::newRow("already up: left alone") << true << 0;
}

void tst_ReconnectManager::dueEntryIsTriedOnce()
{
    QFETCH(bool, connected);
    QFETCH(int, reconnects);
    auto session = m_sessions->add(1);
    session->connected = connected;
    m_manager->AddDevice({session.data(), past()});

    m_manager->TryReconnect();
    QCOMPARE(session->reconnects, reconnects);
    QVERIFY(m_manager->GetPendingDevices().isEmpty());
    // Whatever the attempt achieved, the entry is gone: a second step does nothing.
    m_manager->TryReconnect();
    QCOMPARE(session->reconnects, reconnects);
}

namespace {

QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

void reconnectDebugOn(QLoggingCategory *category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "ruridure.shell.reconnect") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

void tst_ReconnectManager::entryNotYetDueWaits()
{
    auto session = m_sessions->add(1);
    m_manager->AddDevice({session.data(), QDateTime::currentDateTime().addSecs(3600)});

    // Debug output is off by default and in the test environment; this line is the behaviour under test.
    g_previousFilter = QLoggingCategory::installFilter(reconnectDebugOn);
    QTest::ignoreMessage(QtDebugMsg, "TryReconnectDevice wait");
    m_manager->TryReconnectDevice();
    QLoggingCategory::installFilter(g_previousFilter);

    QCOMPARE(session->reconnects, 0);
    QCOMPARE(m_manager->GetPendingDevices().size(), 1);
}

void tst_ReconnectManager::entryOfADeletedSessionIsDroppedUntouched()
{
    auto session = m_sessions->add(1);
    m_manager->AddDevice({session.data(), past()});
    // Deleted from the registry without leaving the list (the object itself stays alive here so
    // that any touch would be counted rather than crash).
    m_sessions->registry.clear();

    m_manager->TryReconnectDevice();
    QCOMPARE(session->connectedQueries, 0);
    QCOMPARE(session->reconnects, 0);
    QVERIFY(m_manager->GetPendingDevices().isEmpty());
}

void tst_ReconnectManager::reconnectRunsWithoutTheManagersLocks()
{
    auto session = m_sessions->add(1);
    auto other = m_sessions->add(2);
    m_manager->AddDevice({session.data(), past()});
    // While a session connects, the registry deletes sessions and the poller queues others; with
    // a manager lock held either would deadlock here.
    m_sessions->onReconnect = [&](CXDIManage *reconnecting) {
        m_manager->RemoveDevice(reconnecting);
        m_manager->AddDevice({other.data(), past()});
    };
    m_manager->TryReconnectDevice();
    QCOMPARE(session->reconnects, 1);
    // Queued during the step, so it waits for the next one.
    QCOMPARE(other->reconnects, 0);
    const auto pending = m_manager->GetPendingDevices();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().first, other.data());
}

void tst_ReconnectManager::entryRemovedDuringAStepIsNotTried()
{
    auto first = m_sessions->add(1);
    auto second = m_sessions->add(2);
    m_manager->AddDevice({first.data(), past()});
    m_manager->AddDevice({second.data(), past()});
    // While the first connects, every session is being torn down: the list is emptied before the
    // registry lets go of them, and the second must not be connected on its way out.
    m_sessions->onReconnect = [&](CXDIManage *) { m_manager->ClearDevices(); };
    m_manager->TryReconnectDevice();
    QCOMPARE(first->reconnects, 1);
    QCOMPARE(second->connectedQueries, 0);
    QCOMPARE(second->reconnects, 0);
}

void tst_ReconnectManager::removalTakesOnlyThatSession()
{
    auto session = m_sessions->add(5);
    auto keep = m_sessions->add(5); // the same number: only the object counts
    m_manager->AddDevice({session.data(), past()});
    m_manager->AddDevice({keep.data(), past()});
    QCOMPARE(m_manager->GetPendingDevices().size(), 2);

    m_manager->RemoveDevice(session.data());
    m_manager->RemoveDevice(session.data()); // no longer queued: nothing
    m_manager->RemoveDevice(nullptr);
    const auto pending = m_manager->GetPendingDevices();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().first, keep.data());
}

void tst_ReconnectManager::destroyEmptiesAndFreshInstanceIsEnabled()
{
    auto session = m_sessions->add(1);
    m_manager->AddDevice({session.data(), past()});
    m_manager->Enable(false);
    QReconnectManager::DestroyInstance();
    QVERIFY(!QReconnectManager::HasInstance());

    m_manager = QReconnectManager::GetInstance();
    QVERIFY(m_manager->IsEnabled());
    QVERIFY(m_manager->GetPendingDevices().isEmpty());
}

QTEST_GUILESS_MAIN(tst_ReconnectManager)
#include "tst_reconnectmanager.moc"
