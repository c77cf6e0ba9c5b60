#include "Manager.h"

#include "BaseDev.h"
#include "DorozeNVR.h"
#include "DorozeTCP.h"
#include "DorozeUDP.h"

#include <QLoggingCategory>
#include <QMutexLocker>

#include <cstring>

Q_LOGGING_CATEGORY(lcMcxManager, "ruridure.capture.manager", QtWarningMsg)

const int CMCX::s_index = CHashTable::GetPrime(10000);

namespace {

int CompareId(void *item, void *key, void *)
{
    return std::strncmp(static_cast<CBaseDev *>(item)->Id(), static_cast<const char *>(key), 64) == 0 ? 0 : 1;
}

// The table's ordered insert compares the new device with each one in its bucket.
int CompareDevices(void *item, void *added, void *)
{
    return std::strncmp(static_cast<CBaseDev *>(item)->Id(), static_cast<CBaseDev *>(added)->Id(), 64) == 0 ? 0 : 1;
}

// The device stops, its worker is joined, then it is destroyed.
void DestroyDevice(void *item, void *)
{
    auto *dev = static_cast<CBaseDev *>(item);
    dev->Shutdown();
    delete dev;
}

bool RunCommand(void *item, void *cmd, void *, void *)
{
    auto *command = static_cast<_MCX_CMD_DATA *>(cmd);
    command->nResult = static_cast<CBaseDev *>(item)->Command(command);
    return command->nResult == MCX_ERR_OK;
}

bool StopDevice(void *item, void *, void *, void *)
{
    _MCX_CMD_DATA stop;
    CBaseDev *dev = static_cast<CBaseDev *>(item);
    CBaseDev::MakeCommand(&stop, QString::fromLatin1(dev->Id()), MCX_CMD_STOP, 0, 0, 0);
    dev->Command(&stop);
    return true;
}

// The id as a zero-padded key of the table's width.
void KeyOf(const char *id, char (&key)[64])
{
    std::memset(key, 0, sizeof(key));
    std::memcpy(key, id, qstrnlen(id, sizeof(key) - 1));
}

} // namespace

CMCX::~CMCX()
{
    Close();
}

void CMCX::Destroy(CBaseDev *dev)
{
    if (!CThread::OnJobThread()) {
        DestroyDevice(dev, this);
        return;
    }
    QMutexLocker locker(&m_stateLock);
    Park(dev);
}

void CMCX::Park(CBaseDev *dev)
{
    // The stop is queued behind what the device still has to do, as a removal from the caller's
    // thread would; the worker then ends on its own once the callback has returned.
    dev->RequestStop();
    m_retired.push_back(dev);
}

void CMCX::FreeDevice(void *item, void *manager)
{
    static_cast<CMCX *>(manager)->Destroy(static_cast<CBaseDev *>(item));
}

int CMCX::DestroyRetired()
{
    if (CThread::OnJobThread())
        return 0;
    std::vector<CBaseDev *> retired;
    {
        QMutexLocker locker(&m_stateLock);
        retired.swap(m_retired);
    }
    for (CBaseDev *dev : retired)
        DestroyDevice(dev, this);
    return int(retired.size());
}

int CMCX::GetIndex(const char *id, int buckets)
{
    return int(CHashTable::Hash(reinterpret_cast<const unsigned char *>(id), 8, static_cast<unsigned long>(buckets)));
}

bool CMCX::Open(MCX_CAPTURE_CALLBACK capture, MCX_COMMAND_CALLBACK command, MCX_NOTIFY_CALLBACK notify, void *context,
                const char *name)
{
    CatchUp();
    QMutexLocker locker(&m_stateLock);
    // A callback cannot reopen what a close still empties: its devices are not joined yet.
    if (m_bClosing && CThread::OnJobThread())
        return false;
    m_bClosing = false;
    m_pCapture = capture;
    m_pCommand = command;
    m_pNotify = notify;
    m_pContext = context;
    m_strName = QString::fromLocal8Bit(name ? name : "");
    if (m_devices.BucketCount() > 0)
        return true;
    return m_devices.Open(s_index, &CMCX::FreeDevice, this);
}

CBaseDev *CMCX::CreateDorozeIPDev(const DEV_CREATE_PARAM &param)
{
    switch (param.info.nTransport) {
    case 1:
        return new CDorozeUDP(param);
    case 2:
    case 3:
        return new CDorozeTCP(param);
    default:
        return nullptr;
    }
}

CBaseDev *CMCX::CreateDorozeNVR(const DEV_CREATE_PARAM &param)
{
    return param.info.nTransport == 2 || param.info.nTransport == 3 ? new CDorozeNVRTCP(param) : nullptr;
}

bool CMCX::AddDevice(const MCX_DEV_INFO *info)
{
    CatchUp();
    if (!info)
        return false;
    // Checked and added under the state lock: once a close has begun, no device joins the table
    // it is emptying (a callback that adds one back for each one stopped kept it going for ever).
    QMutexLocker locker(&m_stateLock);
    if (m_bClosing || m_devices.BucketCount() == 0)
        return false;
    DEV_CREATE_PARAM param;
    std::memset(&param, 0, sizeof(param));
    param.info = *info;
    param.pCapture = m_pCapture;
    param.pCommand = m_pCommand;
    param.pNotify = m_pNotify;
    param.pContext = m_pContext;
    const QByteArray name = m_strName.toLocal8Bit().left(sizeof(param.szName) - 1);
    std::memcpy(param.szName, name.constData(), size_t(name.size()));
    CBaseDev *dev = info->nKind == 1 ? CreateDorozeIPDev(param) : info->nKind == 3 ? CreateDorozeNVR(param) : nullptr;
    if (!dev)
        return false;
    char key[64];
    KeyOf(dev->Id(), key);
    // Under the bucket's lock, the insert refuses a second device of the id.
    if (!m_devices.Add(GetIndex(key, s_index), CompareDevices, dev, nullptr)) {
        delete dev;
        return false;
    }
    return true;
}

bool CMCX::Command(_MCX_CMD_DATA *cmd)
{
    if (!cmd)
        return false;
    char key[64];
    KeyOf(cmd->szDevID, key);
    const int bucket = GetIndex(key, s_index);
    if (m_devices.Execute(bucket, CompareId, key, nullptr, RunCommand, cmd, nullptr, nullptr))
        return true;
    if (cmd->nResult == MCX_ERR_OK)
        cmd->nResult = m_devices.Find(bucket, CompareId, key, nullptr) ? MCX_ERR_FAIL : MCX_ERR_NODEV;
    return false;
}

bool CMCX::ModifyDevice(const MCX_DEV_INFO *info)
{
    if (!info)
        return false;
    // The device queues a copy of the record: the caller's may be gone by the time it is read.
    _MCX_CMD_DATA cmd;
    CBaseDev::MakeCommand(&cmd, QString::fromLatin1(info->szDevID, int(qstrnlen(info->szDevID, 63))), MCX_CMD_MODIFY,
                          reinterpret_cast<int64_t>(info), 0, 0);
    return Command(&cmd);
}

bool CMCX::RemoveDevice(const MCX_DEV_INFO *info)
{
    if (!info)
        return false;
    CatchUp();
    char key[64];
    KeyOf(info->szDevID, key);
    // From a callback the device is taken out and parked under one hold of the state lock: a
    // close on the caller's thread must never find it in neither place.
    QMutexLocker locker(CThread::OnJobThread() ? &m_stateLock : nullptr);
    auto *dev = static_cast<CBaseDev *>(m_devices.Remove(GetIndex(key, s_index), CompareId, key, nullptr));
    if (!dev)
        return false;
    if (locker.mutex())
        Park(dev);
    else
        DestroyDevice(dev, this);
    return true;
}

bool CMCX::DisconnectAll()
{
    if (m_devices.BucketCount() == 0)
        return false;
    for (int bucket = 0; bucket < m_devices.BucketCount(); ++bucket)
        m_devices.Traverse(bucket, StopDevice, nullptr, nullptr, nullptr);
    return true;
}

bool CMCX::RemoveAll()
{
    CatchUp();
    // Every device is told to stop first, so that they close side by side.
    return DisconnectAll() && EmptyTable() >= 0;
}

int CMCX::EmptyTable()
{
    // Each bucket is emptied under its lock and its devices destroyed after it is let go: a
    // device's callback may be sending a command to the table meanwhile. From a callback they
    // are parked instead, all under one hold of the state lock (see RemoveDevice).
    QMutexLocker locker(CThread::OnJobThread() ? &m_stateLock : nullptr);
    int destroyed = 0;
    std::vector<void *> devices;
    for (int bucket = 0; bucket < m_devices.BucketCount(); ++bucket) {
        if (!m_devices.TakeAll(bucket, devices))
            return -1;
        for (void *dev : devices) {
            if (locker.mutex())
                Park(static_cast<CBaseDev *>(dev));
            else
                DestroyDevice(dev, this);
        }
        destroyed += int(devices.size());
    }
    return destroyed;
}

bool CMCX::TableEmpty() const
{
    for (int bucket = 0; bucket < m_devices.BucketCount(); ++bucket) {
        if (m_devices.Count(bucket) > 0)
            return false;
    }
    return true;
}

void CMCX::CatchUp()
{
    if (CThread::OnJobThread())
        return;
    DestroyRetired();
    bool deferred = false;
    {
        QMutexLocker locker(&m_stateLock);
        deferred = m_bCloseDeferred;
    }
    if (deferred)
        Close();
}

void CMCX::Close()
{
    const bool fromCallback = CThread::OnJobThread();
    {
        QMutexLocker locker(&m_stateLock);
        m_bClosing = true;
        if (fromCallback)
            m_bCloseDeferred = true;
    }
    if (fromCallback) {
        // The device whose callback asks cannot be joined from it: every device is told to stop
        // and parked, as RemoveAll does from here, so that the callbacks end soon. The next call
        // from a caller's thread that opens, adds, removes or closes joins them and frees the table.
        RemoveAll();
        return;
    }
    // The last callbacks of a device being destroyed may still command or remove devices (those
    // removed wait in m_retired, still running); adding is refused from now on. The table is
    // freed after a pass that destroyed nothing, once, under the state lock, neither the table
    // nor m_retired holds a device: every device still running is in one of them, and no
    // callback can reach the table without its device running.
    for (;;) {
        int destroyed = DestroyRetired();
        if (DisconnectAll())
            destroyed += qMax(0, EmptyTable());
        if (destroyed > 0)
            continue;
        QMutexLocker locker(&m_stateLock);
        if (!m_retired.empty() || !TableEmpty())
            continue;
        m_devices.Close();
        m_bCloseDeferred = false;
        m_pCapture = nullptr;
        m_pCommand = nullptr;
        m_pNotify = nullptr;
        m_pContext = nullptr;
        return;
    }
}

// --- the exported functions ---

MCX_HANDLE MCX_Create()
{
    return new CMCX;
}

bool MCX_Open(MCX_HANDLE handle, MCX_CAPTURE_CALLBACK capture, MCX_COMMAND_CALLBACK command, MCX_NOTIFY_CALLBACK notify,
              void *context, const char *name)
{
    return handle && static_cast<CMCX *>(handle)->Open(capture, command, notify, context, name);
}

bool MCX_AddDevice(MCX_HANDLE handle, MCX_DEV_INFO *info)
{
    return handle && static_cast<CMCX *>(handle)->AddDevice(info);
}

bool MCX_Command(MCX_HANDLE handle, _MCX_CMD_DATA *command)
{
    return handle && static_cast<CMCX *>(handle)->Command(command);
}

bool MCX_ModifyDevice(MCX_HANDLE handle, MCX_DEV_INFO *info)
{
    return handle && static_cast<CMCX *>(handle)->ModifyDevice(info);
}

bool MCX_RemoveDevice(MCX_HANDLE handle, MCX_DEV_INFO *info)
{
    return handle && static_cast<CMCX *>(handle)->RemoveDevice(info);
}

bool MCX_DisconnectAll(MCX_HANDLE handle)
{
    return handle && static_cast<CMCX *>(handle)->DisconnectAll();
}

bool MCX_RemoveAll(MCX_HANDLE handle)
{
    return handle && static_cast<CMCX *>(handle)->RemoveAll();
}

bool MCX_Query(MCX_HANDLE handle, MCX_QRY_DATA *query)
{
    return handle && static_cast<CMCX *>(handle)->Query(query);
}

void MCX_Close(MCX_HANDLE handle)
{
    if (handle)
        static_cast<CMCX *>(handle)->Close();
}

bool MCX_Delete(MCX_HANDLE handle)
{
    if (!handle)
        return false;
    // The callback that asks is itself a device's, which the manager would have to outlive.
    if (CThread::OnJobThread()) {
        qCWarning(lcMcxManager, "MCX_Delete refused: called from one of the library's callbacks");
        return false;
    }
    delete static_cast<CMCX *>(handle);
    return true;
}
