#pragma once

#include "Containers.h"
#include "Mcx.h"

#include <QMutex>
#include <QString>

#include <vector>

class CBaseDev;

// The manager behind a handle: its device table (10007 buckets, each with its own lock) and the
// callbacks every device it creates reports through. It owns its devices; removing one stops
// and joins its worker before destroying it, so that no callback of it follows.
//
// Devices are destroyed outside the bucket locks. A removal called from one of the library's own
// threads (from inside a callback) cannot wait for a worker to end: the device leaves the table
// at once and is told to stop (it is parked), and the next call from a caller's thread that
// opens, removes, adds or closes destroys it. Once a close has begun no device is added. Closing
// joins every device, those parked too, before it frees the table, so that no callback follows
// it. A close from a callback parks every device and leaves the joins and the table's end to that
// next call; MCX_Delete from a callback is refused.
class CMCX
{
public:
    // The bucket count of every device table: the smallest prime not below 10000.
    static const int s_index;

    CMCX() = default;
    ~CMCX();
    CMCX(const CMCX &) = delete;
    CMCX &operator=(const CMCX &) = delete;

    bool Open(MCX_CAPTURE_CALLBACK capture, MCX_COMMAND_CALLBACK command, MCX_NOTIFY_CALLBACK notify, void *context,
              const char *name);
    bool AddDevice(const MCX_DEV_INFO *info);
    bool Command(_MCX_CMD_DATA *cmd);
    bool ModifyDevice(const MCX_DEV_INFO *info);
    bool RemoveDevice(const MCX_DEV_INFO *info);
    bool DisconnectAll();
    bool RemoveAll();
    bool Query(MCX_QRY_DATA *) { return true; }
    void Close();

    static int GetIndex(const char *id, int buckets);
    static CBaseDev *CreateDorozeIPDev(const DEV_CREATE_PARAM &param);
    static CBaseDev *CreateDorozeNVR(const DEV_CREATE_PARAM &param);
    static CBaseDev *CreateDorozeIPPB(const DEV_CREATE_PARAM &) { return nullptr; }
    static CBaseDev *CreateDorozeNVRPB(const DEV_CREATE_PARAM &) { return nullptr; }

private:
    // Stops and destroys a device that has left the table; from a job thread, parks it.
    void Destroy(CBaseDev *dev);
    // Tells a device that has left the table to stop and keeps it for DestroyRetired; under m_stateLock.
    void Park(CBaseDev *dev);
    // Destroys the parked devices and returns how many; does nothing on a job thread.
    int DestroyRetired();
    // On a caller's thread: destroys the parked devices and ends a close begun from a callback.
    void CatchUp();
    // Takes every device out of the table and destroys (from a job thread, parks) it; how many,
    // or -1 when a bucket was out of reach.
    int EmptyTable();
    bool TableEmpty() const;
    // The table's removal routine (its context is the manager).
    static void FreeDevice(void *item, void *manager);

    QString m_strName;
    CHashTable m_devices;
    MCX_CAPTURE_CALLBACK m_pCapture = nullptr;
    MCX_COMMAND_CALLBACK m_pCommand = nullptr;
    MCX_NOTIFY_CALLBACK m_pNotify = nullptr;
    void *m_pContext = nullptr;
    // Guards the fields below, the callbacks and context while a device is added, and each move
    // of a device from the table to m_retired made on a job thread (one hold for both steps).
    // Taken before a bucket's lock, never under one.
    mutable QMutex m_stateLock;
    // Devices that left the table from a callback and wait to be destroyed.
    std::vector<CBaseDev *> m_retired;
    // From the start of a close until the next open: devices are refused.
    bool m_bClosing = false;
    // A close begun from a callback, which the next call from a caller's thread ends.
    bool m_bCloseDeferred = false;
};
