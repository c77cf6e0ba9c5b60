// The device status poller: pass and reconnection timing with the cycle time as the clock, the
// status values over sessions bound to the skeleton plug-in, the bounded stop behind a blocking
// reconnection, and a recorder's camera titles from lighttpd's Digest device server renaming its
// children on the GUI thread (stored: sqlite3).
#include "SessionTestSupport.h"

#include "Events/DeviceEventManager.h"
#include "Shell/DeviceStatusManager.h"
#include "Events/ReconnectManager.h"

#include "Device/TreeCameraStatus.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"

#include "LighttpdPeer.h"
#include "Sqlite3Query.h"
#include "TestRequire.h"

#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Both members are atomic because a pass may run on the poller's thread or on a test's own thread
// while the main thread sets or reads them.
class CFakeShell : public IStatusShell
{
public:
    bool IsDoingSetupApply() override { return applying; }
    void NotifyDeviceRename() override { ++renames; }
    std::atomic<bool> applying {false};
    std::atomic<int> renames {0};
};

// A registry for the reconnection manager whose reconnection may block until released.
class CBlockingSessions : public IReconnectSessions
{
public:
    QVector<QSharedPointer<CXDIManage>> GetAllManage() override
    {
        ++lookups;
        return sessions;
    }
    // Reports each session as down, so that a due entry leads to a Reconnect() call instead of
    // being taken as already restored.
    bool IsConnected(CXDIManage *) override { return false; }
    // Counts before it blocks, so the counter includes a reconnection still in progress. The wait
    // is capped at 60 s, so a test that fails before releasing it does not leave the thread stuck
    // for good.
    void Reconnect(CXDIManage *) override
    {
        ++reconnects;
        if (block) {
            entered.release();
            release.tryAcquire(1, 60000);
        }
    }
    QVector<QSharedPointer<CXDIManage>> sessions;
    std::atomic<int> lookups {0};
    std::atomic<int> reconnects {0};
    bool block = false;
    QSemaphore entered;
    QSemaphore release;
};

// Passed to the poller as the current time in milliseconds. It is far above 0, the pass time of a
// poller that has not run yet, so the first pass at kT0 is due at once.
constexpr unsigned long long kT0 = 1700000000000ULL;

} // namespace

class tst_DeviceStatusManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void passWithoutSessionsCompletesAndNotifies();
    void nextPassOnlyAfterFiveSeconds();
    void noticeFollowsStatusCheck_data();
    void noticeFollowsStatusCheck();
    void pauseAndSetupApplyHoldPasses();
    void reconnectionStepSpacing();
    void disconnectedSessionIsZeroAndQueued();
    void connectedSessionIsOne();
    void stopIsBoundedBehindABlockingReconnection();
    void recorderTitlesRenameOnTheGuiThread();

private:
    TySpDeviceInfo add(TySpDeviceInfo device);

    // Members are destroyed in reverse order: the poller goes first, then the registry, then the
    // hub, and the directories they work in last. Keep that order when adding members.
    QTemporaryDir m_dir;
    QTemporaryDir m_web;
    QTemporaryFile m_media;
    std::unique_ptr<CCatalogueHub> m_hub;
    std::unique_ptr<CXDIManager> m_registry;
    std::unique_ptr<QDeviceStatusManager> m_poller;
    CFakeShell m_shell;
    LighttpdPeer m_lighttpd;
    QString m_peerError;
};

void tst_DeviceStatusManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_web.isValid());
    QVERIFY(m_media.open()); // the skeleton's "device" connects when its address is a file
    // Set before the hub is created, so that data paths looked up from here on lie in the
    // temporary directory instead of the user's own.
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    QVERIFY2(m_hub->init(), qPrintable(m_hub->GetInitError()));
    m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(m_hub->IsLogined());
    // A server that does not start fails nothing here. The reason is kept in m_peerError, which
    // only the recorder title test reads; an empty string there means that the server is up.
    if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, &m_peerError))
        m_peerError = m_peerError.isEmpty() ? QStringLiteral("lighttpd did not start") : m_peerError;
    else
        m_peerError.clear();
}

// Goes from user to used: the poller before the sessions it visits, and the sessions before the
// two singletons. The registry is checked because it exists only once init() has run.
void tst_DeviceStatusManager::cleanupTestCase()
{
    m_poller.reset();
    if (m_registry)
        m_registry->DeleteAll();
    QReconnectManager::DestroyInstance();
    QDeviceEventManager::DestroyInstance();
    m_lighttpd.stop();
}

void tst_DeviceStatusManager::init()
{
    m_registry.reset(new CXDIManager);
    m_registry->SetGlobalConfig(m_hub.get());
    // With false the poller starts no thread of its own. Each test calls the cycle steps directly
    // and passes the time in, so spacing can be tested to the millisecond without waiting.
    m_poller.reset(new QDeviceStatusManager(nullptr, false));
    m_poller->SetGlobalConfig(m_hub.get());
    m_poller->SetSessionRegistry(m_registry.get());
    m_poller->SetShell(&m_shell);
    m_shell.applying = false;
    m_shell.renames = 0;
    m_poller->SetStatusCheckTime(30);
    // The reconnection manager is a singleton that outlives each test, so entries left from an
    // earlier one are cleared before it is given the new registry.
    QReconnectManager::GetInstance()->ClearDevices();
    QReconnectManager::GetInstance()->SetSessions(m_registry->GetReconnectInterface());
}

// The poller goes first, so nothing runs a cycle during the rest. The singleton is then detached
// from the registry before its sessions are deleted, as init() replaces that registry.
void tst_DeviceStatusManager::cleanup()
{
    m_poller.reset();
    QReconnectManager::GetInstance()->ClearDevices();
    QReconnectManager::GetInstance()->SetSessions(nullptr);
    m_registry->DeleteAll();
}

// Stores the device in the hub and gives it a status record, which a pass needs to have something
// to update. Returns a null pointer when the hub refuses the device; callers that depend on it
// check for that.
TySpDeviceInfo tst_DeviceStatusManager::add(TySpDeviceInfo device)
{
    if (!m_hub->CreateDevice(device, true, false))
        return {};
    QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
    return device;
}

// Even with nothing to visit, a pass counts as complete: it sets the pass time, emits one status
// notice carrying false and tells the shell once about names.
void tst_DeviceStatusManager::passWithoutSessionsCompletesAndNotifies()
{
    QSignalSpy notices(m_poller.get(), &QDeviceStatusManager::signalNeedStatusUpdate);
    m_poller->CheckStatusDevice(kT0, false);
    QCOMPARE(m_poller->GetLastPassTime(), kT0);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toBool(), false);
    QCOMPARE(m_shell.renames.load(), 1);
}

void tst_DeviceStatusManager::nextPassOnlyAfterFiveSeconds()
{
    m_poller->CheckStatusDevice(kT0, false);
    // Exactly 5000 ms is still too early and leaves the pass time alone; 5001 is the first value
    // that runs a pass.
    m_poller->CheckStatusDevice(kT0 + 5000, false);
    QCOMPARE(m_poller->GetLastPassTime(), kT0);
    m_poller->CheckStatusDevice(kT0 + 5001, false);
    QCOMPARE(m_poller->GetLastPassTime(), kT0 + 5001);
}

// "second" is the offset of the second pass from the first, and "notices" is the total over both.
// The first pass gives one notice in each row. Unlike the gap between passes, the status interval
// includes its limit: 30000 ms is enough for 30 s. The offset 5001 in the last row is the earliest
// at which a second pass can run at all.
void tst_DeviceStatusManager::noticeFollowsStatusCheck_data()
{
    QTest::addColumn<int>("statusCheck");
    QTest::addColumn<unsigned long long>("second");
    QTest::addColumn<int>("notices");
    QTest::newRow("30 s, one ms short") << 30 << 29999ULL << 1;
    QTest::newRow("30 s, reached") << 30 << 30000ULL << 2;
    QTest::newRow("0, every pass") << 0 << 5001ULL << 2;
}

void tst_DeviceStatusManager::noticeFollowsStatusCheck()
{
    QFETCH(int, statusCheck);
    QFETCH(unsigned long long, second);
    QFETCH(int, notices);
    m_poller->SetStatusCheckTime(statusCheck);
    QSignalSpy spy(m_poller.get(), &QDeviceStatusManager::signalNeedStatusUpdate);
    m_poller->CheckStatusDevice(kT0, false);
    m_poller->CheckStatusDevice(kT0 + second, false);
    // Makes sure that the second pass really ran, so a missing notice comes from the status
    // interval and not from a skipped pass.
    QCOMPARE(m_poller->GetLastPassTime(), kT0 + second);
    QCOMPARE(spy.count(), notices);
}

void tst_DeviceStatusManager::pauseAndSetupApplyHoldPasses()
{
    m_poller->Pause();
    m_poller->CheckStatusDevice(kT0, false);
    QCOMPARE(m_poller->GetLastPassTime(), 0ULL);
    m_poller->CheckStatusDevice(kT0, true); // forced: the pause is not looked at
    QCOMPARE(m_poller->GetLastPassTime(), kT0);
    m_poller->Resume();
    // A setup apply resets the pass time, so the first cycle after it runs a full pass.
    m_shell.applying = true;
    // 10 s after the last pass the spacing no longer holds anything back, so only the setup apply
    // can stop this cycle.
    m_poller->CheckStatusDevice(kT0 + 10000, false);
    QCOMPARE(m_poller->GetLastPassTime(), 0ULL);
    m_shell.applying = false;
    // Just 1 ms after the cycle before it, yet it runs a pass, because the reset to 0 makes the
    // next one due at once.
    m_poller->CheckStatusDevice(kT0 + 10001, false);
    QCOMPARE(m_poller->GetLastPassTime(), kT0 + 10001);
}

void tst_DeviceStatusManager::reconnectionStepSpacing()
{
    CBlockingSessions sessions;
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_media.fileName()));
    QSharedPointer<CXDIManage> session(
        new CXDIManage(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.get(), false));
    sessions.sessions << session;
    QReconnectManager::GetInstance()->SetSessions(&sessions);
    // The entry's time lies one second in the past, so it is due as soon as the step looks at it.
    auto queue = [&] {
        QReconnectManager::GetInstance()->AddDevice(
            std::make_pair(session.data(), QDateTime::currentDateTime().addSecs(-1)));
    };
    queue();
    m_poller->CheckReconnectStream(kT0);
    QCOMPARE(sessions.reconnects.load(), 1);
    // Queued again before the early step, so an entry is waiting at that point and only the
    // spacing can hold it back. The step at 3500 ms leaves it there, and the one at 3501 takes it.
    queue();
    m_poller->CheckReconnectStream(kT0 + 3500);
    QCOMPARE(sessions.reconnects.load(), 1);
    m_poller->CheckReconnectStream(kT0 + 3501);
    QCOMPARE(sessions.reconnects.load(), 2);
    // The fake registry is a local variable and the manager outlives it, so the manager must let
    // go of it before this function returns.
    QReconnectManager::GetInstance()->SetSessions(nullptr);
}

void tst_DeviceStatusManager::disconnectedSessionIsZeroAndQueued()
{
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, 100, m_media.fileName());
    for (int i = 0; i < 2; ++i) {
        TySpDeviceInfo child = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, m_media.fileName());
        child->SetDeviceChannel(i);
        child->SetGuid(QGlobalConfig::CreateGUID());
        // The children start as connected, in both the tree status and the status record, so the
        // zeros checked below can only come from the pass.
        child->SetDeviceStatus(TREE_CAMERA_CONNECTED);
        recorder->childDevices << child;
        QDeviceEventManager::GetInstance()->AddDeviceStatus(child)->SetConnected(true);
    }
    recorder = add(recorder);
    QVERIFY(recorder);
    // Set after the recorder has been added, right before the pass, so that it too has to be
    // changed by it.
    recorder->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    CXDIManage *session = m_registry->Add(PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, false);
    QVERIFY(!session->IsConnected());

    m_poller->CheckStatusDevice(kT0, false);
    QCOMPARE(recorder->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
    for (const TySpDeviceInfo &child : qAsConst(recorder->childDevices)) {
        QCOMPARE(child->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
        QSharedPointer<_DEVSTATUS> status;
        QVERIFY(QDeviceEventManager::GetInstance()->GetDeviceStatus(child->GetGuid(), status));
        QVERIFY(!status->IsConnected());
    }
    const auto pending = QReconnectManager::GetInstance()->GetPendingDevices();
    // One session stands for the recorder and all its channels: both children are marked as down,
    // but only a single reconnection is queued.
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().first, session);
}

void tst_DeviceStatusManager::connectedSessionIsOne()
{
    TySpDeviceInfo camera = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_media.fileName()));
    CXDIManage *session = m_registry->Add(PX_DEVICE_ONVIF_CAMERA, camera->GetGuid(), 100, false);
    // The address is the path of an existing file, which is what the skeleton plug-in needs to
    // report a connection.
    QVERIFY(session->Connect(m_media.fileName(), 1, 2, QStringLiteral("admin"), QStringLiteral("secret"),
                             LIVE_PROTOCOL_DEFAULT, false));
    QVERIFY(session->IsConnected());
    // Deliberately set against the real state of the session, so that the pass has to correct it.
    camera->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
    m_poller->CheckStatusDevice(kT0, false);
    QCOMPARE(camera->GetDeviceStatus(), TREE_CAMERA_CONNECTED);
    QSharedPointer<_DEVSTATUS> status;
    QVERIFY(QDeviceEventManager::GetInstance()->GetDeviceStatus(camera->GetGuid(), status));
    QVERIFY(status->IsConnected());
    QVERIFY(QReconnectManager::GetInstance()->GetPendingDevices().isEmpty());
}

void tst_DeviceStatusManager::stopIsBoundedBehindABlockingReconnection()
{
    CBlockingSessions sessions;
    sessions.block = true;
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_media.fileName()));
    QSharedPointer<CXDIManage> session(
        new CXDIManage(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.get(), false));
    sessions.sessions << session;
    // Set up before the poller is created: its thread begins with the constructor, and its first
    // reconnection step must find this registry and a due entry.
    QReconnectManager::GetInstance()->SetSessions(&sessions);
    QReconnectManager::GetInstance()->AddDevice(
        std::make_pair(session.data(), QDateTime::currentDateTime().addSecs(-1)));

    // The poller's own thread, logged in: its first cycle's reconnection step blocks.
    auto running = std::make_unique<QDeviceStatusManager>(nullptr, true);
    running->SetGlobalConfig(m_hub.get());
    running->SetSessionRegistry(m_registry.get());
    running->SetShell(&m_shell);
    // Waits until the thread is inside Reconnect(). Stopping earlier could end it before it ever
    // blocked, and the stop would then succeed.
    QVERIFY(sessions.entered.tryAcquire(1, 30000));
    // The block lasts up to 60 s, far beyond the limit of 2000 ms, so the stop has to give up and
    // return false while the thread is still running.
    QVERIFY2(!running->setFinishThread(true, 2000), "the stop did not wait for the blocked reconnection at all");
    // Released, the thread ends and a second stop finds it ended.
    sessions.release.release();
    QVERIFY(running->setFinishThread(true, 30000));
    // The poller is destroyed before the manager is detached and the local registry goes away, as
    // its thread was using both.
    running.reset();
    QReconnectManager::GetInstance()->SetSessions(nullptr);
}

void tst_DeviceStatusManager::recorderTitlesRenameOnTheGuiThread()
{
    // Without the server there is nothing to fetch titles from, so the macro ends the test here
    // with the stored reason.
    if (!m_peerError.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerError);
    const QString page = m_web.filePath(QStringLiteral("docroot/cgi-bin/av_camera_name.cgi"));
    QVERIFY(QDir().mkpath(QFileInfo(page).path()));
    QFile out(page);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Split at the line ends this gives "Front", "" and "Side" for channels 0, 1 and 2, and
    // nothing for channel 3. It covers a rename, an empty title and a missing one in a single
    // pass.
    out.write("Front\n\nSide\n"); // three titles for four channels, the second one empty
    out.close();

    // The titles come from the record's address over HTTP; the skeleton connects to the file.
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, 100);
    recorder->SetDeviceName(QStringLiteral("recorder"));
    recorder->SetHTTPPort(unsigned(m_lighttpd.port()));
    recorder->SetEnableSSL(false);
    recorder = add(recorder);
    QVERIFY(recorder);
    for (int i = 0; i < 4; ++i) {
        TySpDeviceInfo child = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100);
        child->SetDeviceName(QStringLiteral("old %1").arg(i));
        child->SetDeviceChannel(i);
        child->SetParentGuid(recorder->GetGuid());
        // Each child is added to the hub by itself as well as to the recorder's list, so it has a
        // row of its own for the database check at the end.
        QVERIFY(add(child));
        recorder->childDevices << child;
    }
    CXDIManage *session = m_registry->Add(PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, false);
    recorder->SetConfigTxt(QStringLiteral("model=recorder\n")); // no configuration probe
    QVERIFY(session->Connect(m_media.fileName(), 1, m_lighttpd.port(), QStringLiteral("admin"),
                             QStringLiteral("secret"), LIVE_PROTOCOL_DEFAULT, false));
    QVERIFY(session->IsConnected());

    // The pass runs on a thread of its own while the GUI thread handles no events: the names the
    // GUI reads do not change under it.
    std::thread pass([this] { m_poller->CheckStatusDevice(kT0, false); });
    // join() blocks the GUI thread without running its event loop, so a rename posted to it cannot
    // be delivered yet. The old name on the next line shows that the pass did not write it from
    // its own thread.
    pass.join();
    QCOMPARE(recorder->childDevices.at(0)->GetDeviceName(), QStringLiteral("old 0"));

    // Polling runs the event loop, which delivers the rename. The checks after it do not poll, so
    // they rely on the other titles being in place once the first one is.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->childDevices.at(0)->GetDeviceName(), QStringLiteral("Front"), 10000);
    QCOMPARE(recorder->childDevices.at(1)->GetDeviceName(), QStringLiteral("old 1")); // empty title
    QCOMPARE(recorder->childDevices.at(2)->GetDeviceName(), QStringLiteral("Side"));
    QCOMPARE(recorder->childDevices.at(3)->GetDeviceName(), QStringLiteral("old 3")); // no title
    const QString database = m_hub->GetWorkDir() + QStringLiteral("/configDatabase.db3");
    // Reads the file with a separate query, so the names must have been stored and not just
    // changed in memory. SQLite's default order is by byte value, which puts capitals before small
    // letters: Front, Side, old 1, old 3. The recorder's own name is left out by the IN list.
    QCOMPARE(Sqlite3Query(database,
                          QStringLiteral("SELECT group_concat(device_name, ',') FROM (SELECT device_name FROM "
                                         "tbl_devices WHERE device_name IN ('Front', 'Side', 'old 1', 'old 3') "
                                         "ORDER BY device_name);")),
             QStringLiteral("Front,Side,old 1,old 3"));
}

QTEST_MAIN(tst_DeviceStatusManager)
#include "tst_devicestatusmanager.moc"
