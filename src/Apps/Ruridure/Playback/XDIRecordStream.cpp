#include "XDIRecordStream.h"

#include "Basis/Common/ThreadPool.h"
#include "Framework/XdiStreamData2.h"
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceType.h"
#include "Session/XDIManage.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutexLocker>

#include <map>

Q_LOGGING_CATEGORY(lcERecordStream, "ruridure.playback.erecord", QtInfoMsg)

namespace {

qint64 SystemNowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

std::atomic<CXDIRecordStream::WallClock> g_wallClock {&SystemNowMs};
std::atomic<CThreadPool *> g_recordPool {nullptr};
std::atomic<IERecordErrorSink *> g_errorSink {nullptr};

// Stream id -> recording stream, for the jobs on the pool. Guarded by g_mtRecordStreams.
QMutex g_mtRecordStreams;
std::map<int, CXDIRecordStream *> g_recordStreams;

const QString kTimeFormat = QStringLiteral("yyyyMMdd_hhmmss");

} // namespace

void CXDIRecordStream::SetWallClock(WallClock clock)
{
    g_wallClock = clock ? clock : &SystemNowMs;
}

qint64 CXDIRecordStream::WallNowMs()
{
    return g_wallClock.load()();
}

void CXDIRecordStream::SetRecordPool(CThreadPool *pool)
{
    g_recordPool = pool;
}

void CXDIRecordStream::SetErrorSink(IERecordErrorSink *sink)
{
    g_errorSink = sink;
}

CXDIRecordStream::CXDIRecordStream(CXDIManage *session, unsigned long long channel, const QString &key,
                                   unsigned long long protocolId)
    : CXDILiveStream(session, channel, key, protocolId)
{
    QGlobalConfig *config = session ? session->GetGlobalConfig() : nullptr;
    if (config) {
        // Built on the event worker too, while the GUI thread may store a new record: a copy.
        const _PREFERENCE_DATA preference = config->GetPreferenceData();
        m_strRecordDir = preference.record_path + QStringLiteral("/EmergencyRecording");
        m_nRecordPeriod = preference.record_period;
        m_strLoginUser = config->Get_LoginUser();
        m_strDeviceTag = QStringLiteral("_");
        if (const TySpDeviceInfo device = config->GetDevice(key)) {
            if (IsNvrCamera(device->GetDeviceType())) {
                if (const TySpDeviceInfo parent = config->GetDevice(device->GetParentGuid()))
                    m_strDeviceTag += parent->GetDeviceName(true) + QLatin1Char('_');
            }
            m_strDeviceTag += device->GetDeviceName(true);
        }
    }
    if (!m_strRecordDir.isEmpty() && !QDir(m_strRecordDir).exists() && !QDir().mkpath(m_strRecordDir))
        qCWarning(lcERecordStream).noquote() << "cannot create the recording folder" << m_strRecordDir;
    m_llLastUpdateTime = WallNowMs();
    m_bUpdated = true;
    QMutexLocker locker(&g_mtRecordStreams);
    g_recordStreams[GetStreamId()] = this;
}

CXDIRecordStream::~CXDIRecordStream()
{
    RecordStop();
    {
        QMutexLocker locker(&g_mtRecordStreams);
        g_recordStreams.erase(GetStreamId());
    }
    // A job of ours that had found us before we left the table finishes first.
    m_mtRecordJob.lock();
    m_mtRecordJob.unlock();
    qCDebug(lcERecordStream) << "recording stream gone, worker key" << GetStreamId();
}

void CXDIRecordStream::OnXDIStream(unsigned long long handle, _XDISTREAMDATA *frame)
{
    // A session without a live plug-in object has handle 0; no frame may claim that one.
    if (!frame || !m_bStarted || !m_pOwner || handle == 0 || handle != m_pOwner->GetLiveAdapter()->GetHandle()
        || static_cast<long long>(frame->channel) != static_cast<long long>(m_nChannel))
        return;
    CThreadPool *pool = g_recordPool.load();
    if (!pool || pool->GetThreadCount() <= 0)
        return;
    auto *copy = new _XDISTREAMDATA2;
    if (!copy->copy(frame) || !copy->data || copy->length == 0) {
        delete copy;
        return;
    }
    const int worker = GetStreamId() % pool->GetThreadCount();
    // The pool deletes the record when it discards the job unrun.
    if (pool->AddWorkerFuncParam(worker, &CXDIRecordStream::OnRecordJob, nullptr,
                                 reinterpret_cast<void *>(static_cast<qintptr>(GetStreamId())), copy,
                                 &_XDISTREAMDATA2::DeleteRecord)
        == 0)
        delete copy;
}

bool CXDIRecordStream::OnRecordJob(void *, void *streamId, void *record, int workerIndex)
{
    auto *frame = static_cast<_XDISTREAMDATA2 *>(record);
    CXDIRecordStream *stream = nullptr;
    {
        QMutexLocker locker(&g_mtRecordStreams);
        const auto found = g_recordStreams.find(int(reinterpret_cast<qintptr>(streamId)));
        if (found != g_recordStreams.end()) {
            stream = found->second;
            stream->m_mtRecordJob.lock();
        }
    }
    if (!stream) {
        delete frame;
        return false;
    }
    const bool handled = stream->OnStreamHandlerCore(workerIndex, frame);
    stream->m_mtRecordJob.unlock();
    return handled;
}

bool CXDIRecordStream::OnStreamHandlerCore(int, void *record)
{
    auto *frame = static_cast<_XDISTREAMDATA2 *>(record);
    if (!frame)
        return false;
    if (!m_bStarted) {
        delete frame;
        return false;
    }
    QDateTime media = QDateTime::fromSecsSinceEpoch((frame->mediaSec * 1000 + frame->mediaMsec) / 1000);
    if (!m_bRecordInit) {
        Init(media);
        m_bRecordInit = true;
    }
    SetLastUpdateTime(WallNowMs());

    qint64 start = 0;
    int period = 0;
    {
        QReadLocker locker(&m_lockPeriod);
        start = m_dtRecordStart.toMSecsSinceEpoch();
        period = m_nRecordPeriod;
    }
    delete frame;
    if (media.toMSecsSinceEpoch() - start > qint64(period) * 60000) {
        EndRecording(6);
        return true;
    }
    return true;
}

void CXDIRecordStream::EndRecording(int code)
{
    Stop();
    if (m_bUpdated)
        RenameRecordFile();
    QString name;
    {
        QReadLocker locker(&m_lockPeriod);
        name = m_strRecordFileName;
    }
    qCInfo(lcERecordStream).noquote() << "recording" << m_strKey << "ended with code" << code;
    if (IERecordErrorSink *sink = g_errorSink.load())
        sink->ERecordError(code, m_strKey, name);
}

QString CXDIRecordStream::MakeFileName(const QDateTime &start, int period) const
{
    return start.toString(kTimeFormat) + QStringLiteral("To") + start.addSecs(qint64(period) * 60).toString(kTimeFormat)
        + m_strDeviceTag;
}

void CXDIRecordStream::Init(QDateTime &start)
{
    QString name;
    {
        QWriteLocker locker(&m_lockPeriod);
        m_dtRecordStart = start;
        m_strRecordFileName = MakeFileName(start, m_nRecordPeriod);
        m_strRecordFilePath = m_strRecordDir + QLatin1Char('/') + m_strRecordFileName;
        name = m_strRecordFileName;
    }
    if (Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance())
        log->addDeviceLog(DEVICE_LOG_EMERGENCY_RECORD_START, m_strDeviceTag.mid(1), m_strLoginUser, name);
}

void CXDIRecordStream::RenameRecordFile()
{
    QWriteLocker locker(&m_lockPeriod);
    RenameLocked();
}

void CXDIRecordStream::RenameLocked()
{
    if (!m_dtRecordStart.isValid() || m_strRecordFileName.isEmpty())
        return;
    const QString name = MakeFileName(m_dtRecordStart, m_nRecordPeriod);
    const QString from = m_strRecordDir + QLatin1Char('/') + m_strRecordFileName + QStringLiteral(".mp4");
    const QString to = m_strRecordDir + QLatin1Char('/') + name + QStringLiteral(".mp4");
    if (name == m_strRecordFileName || !QFile::exists(from) || QFile::exists(to) || !QFile::rename(from, to))
        return;
    m_strRecordFileName = name;
    m_strRecordFilePath = m_strRecordDir + QLatin1Char('/') + name;
}

void CXDIRecordStream::RecordStop()
{
    Stop();
    // Jobs queued behind this point see the stream stopped and only free their records; one
    // that is running finishes its frame first.
    m_mtRecordJob.lock();
    m_mtRecordJob.unlock();
    if (m_bUpdated)
        RenameRecordFile();
}

QString CXDIRecordStream::GetRecordFileName()
{
    QReadLocker locker(&m_lockPeriod);
    return m_strRecordFileName;
}

QString CXDIRecordStream::GetRecordFilePath()
{
    QReadLocker locker(&m_lockPeriod);
    return m_strRecordFilePath;
}

QDateTime CXDIRecordStream::GetRecordStart()
{
    QReadLocker locker(&m_lockPeriod);
    return m_dtRecordStart;
}

QString CXDIRecordStream::GetDeviceName()
{
    return m_strDeviceTag;
}

bool CXDIRecordStream::CheckOperationERecord()
{
    return WallNowMs() - GetLastUpdateTime() > kStallMs;
}

void CXDIRecordStream::SetLastUpdateTime(long long ms)
{
    QMutexLocker locker(&m_mtUpdate);
    m_llLastUpdateTime = ms;
    m_bUpdated = true;
}

long long CXDIRecordStream::GetLastUpdateTime()
{
    QMutexLocker locker(&m_mtUpdate);
    return m_llLastUpdateTime;
}

void CXDIRecordStream::SetRecordPeriod(int minutes)
{
    QWriteLocker locker(&m_lockPeriod);
    m_nRecordPeriod = minutes;
    m_bUpdated = true;
}

void CXDIRecordStream::AppendRecordPeriod(int minutes)
{
    QWriteLocker locker(&m_lockPeriod);
    m_nRecordPeriod += minutes;
    m_bUpdated = true;
}

int CXDIRecordStream::GetRecordPeriod()
{
    QReadLocker locker(&m_lockPeriod);
    return m_nRecordPeriod;
}

long long CXDIRecordStream::GetRecordRemainTime()
{
    QReadLocker locker(&m_lockPeriod);
    if (!m_dtRecordStart.isValid())
        return -1;
    const qint64 start = m_dtRecordStart.toMSecsSinceEpoch();
    const qint64 span = qint64(m_nRecordPeriod) * 60000;
    const qint64 now = WallNowMs();
    return now - start < span ? start + span - now : -1;
}
