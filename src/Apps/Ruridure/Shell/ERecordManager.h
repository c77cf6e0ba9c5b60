#pragma once

#include "Basis/Common/ThreadPool.h"

#include <QMutex>
#include <QSharedPointer>
#include <QString>

#include <map>

class CXDIRecManage;

// The process-wide registry of running emergency recordings: one recording session per device
// GUID, and the pool of 4 workers on which the recording streams handle their frames.
//
// One mutex guards the map and is held for every whole operation, including the calls into the
// sessions; so a session never calls the registry (its pool excepted) from RecordStop,
// DisconnectStream, Disconnect or the per-key queries.
class CERecordManager
{
public:
    static constexpr int kWorkerCount = 4;

    CERecordManager();
    ~CERecordManager();

    CERecordManager(const CERecordManager &) = delete;
    CERecordManager &operator=(const CERecordManager &) = delete;

    // Starts the worker pool (idempotent).
    void Initialize();
    // Disconnects every session, empties the map and releases the pool.
    void Finalize();

    bool IsEnableERecord(QString const &guid);
    QSharedPointer<CXDIRecManage> Find(QString const &guid);
    // The first recording in GUID order whose session id is `id`.
    QSharedPointer<CXDIRecManage> Find(int id);
    // Registers rec unless guid has one already; the number registered afterwards.
    int Add(QString const &guid, QSharedPointer<CXDIRecManage> &rec);
    enum class AddResult { Added, AlreadyRegistered, LimitReached };
    // Add and the limit check as one step: nothing is registered when guid has a recording or
    // `limit` recordings run already, so two starts at once cannot both take the last place.
    AddResult AddWithinLimit(QString const &guid, QSharedPointer<CXDIRecManage> &rec, int limit);
    void Remove(QString const &guid);
    QString GetRecordFileName(QString const &guid);
    QString GetDeviceName(QString const &guid);
    // The first stalled recording in GUID order: guid is set to its key and true returned.
    bool CheckOperationERecord(QString &guid);
    int GetRecordCount();
    CThreadPool *GetThreadPool() { return &m_threadPool; }

private:
    QMutex m_mutex; // guards m_recordings
    std::map<QString, QSharedPointer<CXDIRecManage>> m_recordings;
    CThreadPool m_threadPool;
};

CERecordManager *GetERecordManager();
