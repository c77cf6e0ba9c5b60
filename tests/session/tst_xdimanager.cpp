/*
 * Exercises the session registry over one hub kept in a temporary directory, checking how manager
 * ids, session lifetimes and pending reconnections move together. Device records go into the hub
 * through add(), and sessions are then opened by the guids of those records. A manager id is a
 * session's position in its registry, so deleting one shifts the ids behind it, and the tests
 * follow that shift into the device records and the reconnect queue. The queue belongs to a
 * process-wide manager, so tests that use it clear it first and detach their local registry before
 * returning.
 */
#include "SessionTestSupport.h"

#include "XDIManage.h"
#include "XDIManager.h"

#include "Events/ReconnectManager.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <QWeakPointer>

// The session registry with real sessions over a real hub. Sessions of model 100 bind the
// skeleton plug-in; the registry's own work (ids, renumbering, references) is what is checked.
class tst_XDIManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void emptyRegistry();
    void deleteRenumbersTheSessionsBehindAndTheirRecords();
    void deletingTheOnlySessionEmptiesTheRegistry();
    void heldSessionOutlivesItsDeletion();
    void sameDeviceTwiceGetsTwoSessions();
    void liveBufferingFollowsThePreference();
    void hubSeesSessionsByManagerId();
    void deleteAllDropsPendingReconnections();
    void pendingReconnectionsFollowTheSessionsThroughRenumbering();
    void processWideRegistry();

private:
    // Puts a device record into the hub and returns it, or an empty pointer when the hub refuses
    // it. The children, if asked for, sit on channels 0 to children - 1.
    TySpDeviceInfo add(PX_DEVICE_TYPE kind, int children = 0);

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the hub never outlives the directory it
    // was given.
    QScopedPointer<CCatalogueHub> m_hub;
};

void tst_XDIManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_hub.reset(new CCatalogueHub(m_dir.path()));
}

void tst_XDIManager::cleanupTestCase()
{
    // The tests reach this instance through GetInstance(), which outlives each of them, so it is
    // torn down once, after the last.
    QReconnectManager::DestroyInstance();
}

TySpDeviceInfo tst_XDIManager::add(PX_DEVICE_TYPE kind, int children)
{
    TySpDeviceInfo device = MakeDevice(kind, 100);
    for (int i = 0; i < children; ++i) {
        TySpDeviceInfo child = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100);
        child->SetDeviceChannel(i);
        device->childDevices << child;
    }
    // The children are attached before this call, so the hub is handed the whole tree at once.
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

void tst_XDIManager::emptyRegistry()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    QCOMPARE(registry.GetGlobalConfig(), m_hub.data());
    QCOMPARE(registry.GetCount(), 0);
    // With no sessions the index found is 0, the same number the first Add gives out in the tests
    // below.
    QCOMPARE(registry.FindIndex(), 0);
    QVERIFY(!registry.Get(0));
    QVERIFY(!registry.GetSharedPtr(0));
    QVERIFY(registry.GetAllManage().empty());
    // Deleting from an empty registry, by id or as a whole, must be harmless and leave the count
    // at 0.
    registry.Delete(0);
    registry.DeleteAll();
    QCOMPARE(registry.GetCount(), 0);
}

void tst_XDIManager::deleteRenumbersTheSessionsBehindAndTheirRecords()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    // The recorder goes last on purpose: it then lies behind the deleted session, so its own
    // record and both child records have to be renumbered.
    QList<TySpDeviceInfo> devices {add(PX_DEVICE_ONVIF_CAMERA), add(PX_DEVICE_ONVIF_CAMERA),
                                   add(PX_DEVICE_DOROZE_NVR, 2)};
    QList<CXDIManage *> sessions;
    for (const TySpDeviceInfo &device : devices) {
        CXDIManage *session = registry.Add(device->GetDeviceType(), device->GetGuid(), 100, true);
        QVERIFY(session);
        // The caller stores the manager id in the records.
        device->SetManagerID(static_cast<unsigned int>(session->GetManagerID()));
        for (const TySpDeviceInfo &child : qAsConst(device->childDevices))
            child->SetManagerID(static_cast<unsigned int>(session->GetManagerID()));
        sessions << session;
    }
    QCOMPARE(sessions[2]->GetManagerID(), 2);
    QCOMPARE(registry.Get(1), sessions[1]);

    registry.Delete(7); // no such id: nothing changes, the lock is free again
    QCOMPARE(registry.GetCount(), 3);

    // Ids 0, 1, 2 become 0 and 1: the recorder's session moves from 2 to 1, and the registry
    // writes the new id into its record and both children. The caller stores the first id, but
    // later changes are the registry's work.
    registry.Delete(1);
    QCOMPARE(registry.GetCount(), 2);
    QCOMPARE(registry.Get(1), sessions[2]);
    QCOMPARE(sessions[2]->GetManagerID(), 1);
    QCOMPARE(devices[2]->GetManagerID(), 1u);
    QCOMPARE(devices[2]->childDevices[0]->GetManagerID(), 1u);
    QCOMPARE(devices[2]->childDevices[1]->GetManagerID(), 1u);
    QCOMPARE(devices[1]->GetManagerID(), 1u); // the deleted device's record keeps its id
    QVERIFY(!registry.Get(2));

    // Only the session was deleted, not the device, so its guid still serves. Two sessions remain,
    // 0 and 1, so the new one is appended as 2 rather than returning to its old place.
    CXDIManage *next = registry.Add(PX_DEVICE_ONVIF_CAMERA, devices[1]->GetGuid(), 100, true);
    QCOMPARE(next->GetManagerID(), 2);
    // The list is in manager id order, so position and id agree even after a deletion and a later
    // addition.
    const std::vector<QSharedPointer<CXDIManage>> all = registry.GetAllManage();
    QCOMPARE(int(all.size()), 3);
    QCOMPARE(all[0].data(), sessions[0]);
    QCOMPARE(all[1].data(), sessions[2]);
    QCOMPARE(all[2].data(), next);
}

void tst_XDIManager::deletingTheOnlySessionEmptiesTheRegistry()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    const TySpDeviceInfo device = add(PX_DEVICE_ONVIF_CAMERA);
    registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    registry.Delete(0);
    QCOMPARE(registry.GetCount(), 0);
    // Numbering restarts at 0 once the registry is empty; ids are positions, not a running
    // counter.
    QCOMPARE(registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true)->GetManagerID(), 0);
}

void tst_XDIManager::heldSessionOutlivesItsDeletion()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    const TySpDeviceInfo device = add(PX_DEVICE_ONVIF_CAMERA);
    registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    QSharedPointer<CXDIManage> held = registry.GetSharedPtr(0);
    // A weak pointer shows when the session is really destroyed without keeping it alive itself.
    QWeakPointer<CXDIManage> watch = held;
    // The registry gives up only its own reference. The session stays usable through held, with
    // its device key intact, and is destroyed when held, the last strong reference, is reset.
    registry.Delete(0);
    QCOMPARE(registry.GetCount(), 0);
    QVERIFY(!watch.isNull());
    QCOMPARE(held->GetDeviceKey(), device->GetGuid());
    QVERIFY(!held->IsConnected());
    held.reset();
    QVERIFY(watch.isNull());
}

void tst_XDIManager::sameDeviceTwiceGetsTwoSessions()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    const TySpDeviceInfo device = add(PX_DEVICE_ONVIF_CAMERA);
    // The registry does not look for an existing session of the same guid; a second Add makes a
    // separate session with the next id.
    CXDIManage *first = registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    CXDIManage *second = registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    QVERIFY(first != second);
    QCOMPARE(first->GetManagerID(), 0);
    QCOMPARE(second->GetManagerID(), 1);
    // A session is made even when its device's plug-in cannot be bound.
    CXDIManage *unbound = registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 999, true);
    QVERIFY(unbound);
    // The live adapter exists even then, so a non-null session says nothing about the plug-in;
    // IsReady() does.
    QVERIFY(!unbound->GetLiveAdapter()->IsReady());
}

void tst_XDIManager::liveBufferingFollowsThePreference()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    const TySpDeviceInfo device = add(PX_DEVICE_ONVIF_CAMERA);
    // The preference must be set before Add, because the new session takes its buffering from it:
    // one added under true buffers, the next one under false does not.
    m_hub->m_PreferenceData.live_buffering = true;
    QVERIFY(registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true)->IsLiveBuffering());
    m_hub->m_PreferenceData.live_buffering = false;
    QVERIFY(!registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true)->IsLiveBuffering());
}

void tst_XDIManager::hubSeesSessionsByManagerId()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    // Through this interface the hub gets plain ids instead of session pointers, and uses those
    // ids to address a session afterwards.
    IXDIManager *link = registry.GetHubInterface();
    const TySpDeviceInfo camera = add(PX_DEVICE_ONVIF_CAMERA);
    const TySpDeviceInfo recorder = add(PX_DEVICE_DOROZE_NVR, 1);
    QCOMPARE(link->Add(PX_DEVICE_ONVIF_CAMERA, camera->GetGuid(), 100, false), 0u);
    QCOMPARE(link->Add(PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, true), 1u);
    const QList<IXDIManager::Session> sessions = link->GetAllManage();
    QCOMPARE(sessions.size(), 2);
    QCOMPARE(sessions[1].managerId, 1u);
    QCOMPARE(sessions[1].deviceGuid, recorder->GetGuid());
    // Neither call may do harm: session 1 was never connected, and no session 5 exists.
    link->Disconnect(1);
    link->Disconnect(5);
    link->DeleteAll();
    QCOMPARE(registry.GetCount(), 0);
}

void tst_XDIManager::deleteAllDropsPendingReconnections()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    const TySpDeviceInfo device = add(PX_DEVICE_ONVIF_CAMERA);
    CXDIManage *first = registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    CXDIManage *second = registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    QReconnectManager *reconnect = QReconnectManager::GetInstance();
    reconnect->SetSessions(registry.GetReconnectInterface());
    // The manager is shared by the whole process, so entries left by an earlier test would spoil
    // the counts below.
    reconnect->ClearAll();
    reconnect->AddDevice({first, QDateTime::currentDateTime()});
    reconnect->AddDevice({second, QDateTime::currentDateTime()});
    QCOMPARE(reconnect->GetPendingDevices().size(), 2);
    // Nothing else holds these sessions, so deleting one destroys it at once and its queue entry
    // goes too: 2 entries, then 1, then 0 after DeleteAll.
    registry.Delete(0);
    QCOMPARE(reconnect->GetPendingDevices().size(), 1);
    registry.DeleteAll();
    QCOMPARE(reconnect->GetPendingDevices().size(), 0);
    QCOMPARE(registry.GetCount(), 0);
    // The registry is local and the reconnect manager is not; without this the manager would keep
    // an interface to a destroyed registry.
    reconnect->SetSessions(nullptr);
}

// The second session starts as id 1, drops to 0 when the first is deleted, and a third then takes
// id 1. Queue entries therefore have to follow the session itself: a remembered number would
// confuse the third with the second, or let the first's late destructor remove the second's entry.
void tst_XDIManager::pendingReconnectionsFollowTheSessionsThroughRenumbering()
{
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.data());
    const TySpDeviceInfo device = add(PX_DEVICE_ONVIF_CAMERA);
    registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    CXDIManage *second = registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    QReconnectManager *reconnect = QReconnectManager::GetInstance();
    reconnect->SetSessions(registry.GetReconnectInterface());
    reconnect->ClearAll();
    const QDateTime queued = QDateTime::currentDateTime();
    reconnect->AddDevice({second, queued});

    // Someone still holds the first session when it is deleted, so it is destroyed later, after
    // the second has taken its number.
    QSharedPointer<CXDIManage> held = registry.GetSharedPtr(0);
    registry.Delete(0);
    QCOMPARE(second->GetManagerID(), 0);

    // Queued again under its new number: still one entry, with its first time.
    reconnect->AddDevice({second, queued.addSecs(5)});
    QCOMPARE(reconnect->GetPendingDevices().size(), 1);
    QCOMPARE(reconnect->GetPendingDevices().first().second, queued);

    // A new session gets the number the second had when it was queued, and is queued too.
    CXDIManage *third = registry.Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, true);
    QCOMPARE(third->GetManagerID(), 1);
    reconnect->AddDevice({third, queued});
    // Matched by the number 1 under which the second was queued, the third would pass for a
    // duplicate and the size would stay at 1.
    QCOMPARE(reconnect->GetPendingDevices().size(), 2);

    // The deleted session's number is now the second's: its destructor leaves that entry alone.
    held.reset();
    const auto pending = reconnect->GetPendingDevices();
    QCOMPARE(pending.size(), 2);
    QCOMPARE(pending.at(0).first, second);
    QCOMPARE(pending.at(1).first, third);

    // And a session going away takes its own entry with it.
    QSharedPointer<CXDIManage> last = registry.GetSharedPtr(1);
    registry.Delete(1);
    reconnect->AddDevice({last.data(), queued}); // queued by a poller that still held it
    // The late AddDevice must leave exactly one entry for the third session, beside the second's.
    // Resetting last then destroys the session and its entry together, so the queue keeps no
    // pointer to a dead session.
    QCOMPARE(reconnect->GetPendingDevices().size(), 2);
    last.reset();
    QCOMPARE(reconnect->GetPendingDevices().size(), 1);
    QCOMPARE(reconnect->GetPendingDevices().first().first, second);

    registry.DeleteAll();
    QVERIFY(reconnect->GetPendingDevices().isEmpty());
    reconnect->SetSessions(nullptr);
}

void tst_XDIManager::processWideRegistry()
{
    QVERIFY(GetXDIManager());
    QCOMPARE(GetXDIManager(), GetXDIManager());
}

// A core application is enough, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_XDIManager)
#include "tst_xdimanager.moc"
