/*
 * Keeps the running recordings in a map from device GUID to a shared session, and lends the
 * recording streams the worker pool they run on. The pool is published when the registry is
 * constructed and withdrawn when it is finalized, after the sessions are disconnected. Several
 * GUIDs may point at the same session, so removing one entry ends that device's stream and
 * disconnects the session only when no stream is left.
 */
#include "ERecordManager.h"

#include "Playback/XDIRecManage.h"
#include "Playback/XDIRecordStream.h"

#include <QMutexLocker>

CERecordManager *GetERecordManager()
{
    // Constructed on the first call, which the language makes thread-safe, and destroyed at
    // program exit, where the destructor runs Finalize().
    static CERecordManager g_ERecordManager;
    return &g_ERecordManager;
}

CERecordManager::CERecordManager()
{
    Initialize();
}

CERecordManager::~CERecordManager()
{
    Finalize();
}

void CERecordManager::Initialize()
{
    QMutexLocker locker(&m_mutex);
    if (!m_threadPool.IsInitialize())
        m_threadPool.Initialize(kWorkerCount, QThread::NormalPriority, nullptr, nullptr, QString());
    // Set on every call, so an Initialize() after Finalize() publishes the pool again.
    CXDIRecordStream::SetRecordPool(&m_threadPool);
}

void CERecordManager::Finalize()
{
    QMutexLocker locker(&m_mutex);
    for (auto &entry : m_recordings) {
        if (entry.second)
            entry.second->Disconnect();
    }
    m_recordings.clear();
    // The streams lose the pool pointer before the pool is released, so none can pick up a
    // released pool.
    CXDIRecordStream::SetRecordPool(nullptr);
    m_threadPool.Release();
}

bool CERecordManager::IsEnableERecord(QString const &guid)
{
    return !Find(guid).isNull();
}

QSharedPointer<CXDIRecManage> CERecordManager::Find(QString const &guid)
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_recordings.find(guid);
    // The caller gets its own reference, so the session outlives a Remove() on another thread.
    return found == m_recordings.end() ? QSharedPointer<CXDIRecManage>() : found->second;
}

QSharedPointer<CXDIRecManage> CERecordManager::Find(int id)
{
    QMutexLocker locker(&m_mutex);
    for (const auto &entry : m_recordings) {
        if (entry.second && entry.second->GetManagerID() == id)
            return entry.second;
    }
    return {};
}

int CERecordManager::Add(QString const &guid, QSharedPointer<CXDIRecManage> &rec)
{
    QMutexLocker locker(&m_mutex);
    // A null session is never stored, and the count returned does not tell whether this call added
    // anything.
    if (rec && m_recordings.find(guid) == m_recordings.end())
        m_recordings.emplace(guid, rec);
    return int(m_recordings.size());
}

CERecordManager::AddResult CERecordManager::AddWithinLimit(QString const &guid, QSharedPointer<CXDIRecManage> &rec,
                                                           int limit)
{
    QMutexLocker locker(&m_mutex);
    // Tested before the limit: with 16 of 16 places taken, a GUID already registered answers
    // AlreadyRegistered, not LimitReached.
    if (m_recordings.find(guid) != m_recordings.end())
        return AddResult::AlreadyRegistered;
    if (!rec || int(m_recordings.size()) >= limit) // a null session is refused as a full registry is
        return AddResult::LimitReached;
    m_recordings.emplace(guid, rec);
    return AddResult::Added;
}

void CERecordManager::Remove(QString const &guid)
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_recordings.find(guid);
    if (found == m_recordings.end())
        return;
    if (const QSharedPointer<CXDIRecManage> session = found->second) {
        session->RecordStop(guid);
        session->DisconnectStream(guid);
        // Another device's stream may still run on this session; the last one out disconnects it.
        if (session->GetStreamCount() <= 0)
            session->Disconnect();
    }
    m_recordings.erase(found);
}

QString CERecordManager::GetRecordFileName(QString const &guid)
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_recordings.find(guid);
    return found == m_recordings.end() || !found->second ? QString() : found->second->GetRecordFileName(guid);
}

QString CERecordManager::GetDeviceName(QString const &guid)
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_recordings.find(guid);
    return found == m_recordings.end() || !found->second ? QString() : found->second->GetDeviceName(guid);
}

bool CERecordManager::CheckOperationERecord(QString &guid)
{
    QMutexLocker locker(&m_mutex);
    for (const auto &entry : m_recordings) {
        if (entry.second && entry.second->CheckOperationERecord(entry.first)) {
            guid = entry.first;
            return true;
        }
    }
    // guid keeps the caller's value here.
    return false;
}

int CERecordManager::GetRecordCount()
{
    QMutexLocker locker(&m_mutex);
    return int(m_recordings.size());
}
