#include "XDIRecordStream.h"

#include "Basis/Common/ThreadPool.h"
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceType.h"
#include "Framework/XDIRecords.h"
#include "Framework/XdiStreamData2.h"
#include "Session/XDIManage.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutexLocker>

#include <cstring>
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

uint32_t AudioFormat(uint32_t codec)
{
    switch (codec) {
    case XDI_AUDIO_CODEC_G711U:
        return AUDIO_FORMAT_G711U;
    case XDI_AUDIO_CODEC_G711A:
        return AUDIO_FORMAT_G711A;
    case XDI_AUDIO_CODEC_AAC:
        return AUDIO_FORMAT_AAC;
    default:
        return 0;
    }
}

// The captured-frame record of a live frame: its media time unchanged, the payload not copied.
// False for a frame that is neither video nor audio.
bool FillRecord(MCX_CAP_DATA *record, const _XDISTREAMDATA *frame)
{
    std::memset(record, 0, sizeof *record);
    if (frame->dataType == XDI_STREAM_DATA_VIDEO) {
        record->kind = MCX_CAP_VIDEO;
        const auto *video = static_cast<const _XDIDATAVIDEO *>(frame->header);
        // The header came from the plug-in: trust only what its own size covers.
        if (video && video->m_size >= int32_t(sizeof(_XDIDATAVIDEO))) {
            record->video.keyFrame = video->frameType == XDI_FRAME_I ? 1 : 0;
            record->video.headerFlag = video->one == 0 ? 1 : 0;
            record->format = video->codec >= 1 && video->codec <= 4 ? 64 + 16 * video->codec : 0;
            record->width = uint16_t(video->width);
            record->height = uint16_t(video->height);
        }
    } else if (frame->dataType == XDI_STREAM_DATA_AUDIO) {
        record->kind = MCX_CAP_AUDIO;
        const auto *audio = static_cast<const _XDIDATAAUDIO *>(frame->header);
        if (audio && audio->m_size >= int32_t(sizeof(_XDIDATAAUDIO))) {
            record->format = AudioFormat(audio->codec);
            record->bitRate = uint32_t(audio->rate);
            record->audio.sampleRate = uint32_t(audio->clockRate);
        }
    } else {
        return false;
    }
    record->channel = frame->channel;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(frame->mediaSec), Qt::UTC);
    record->year = uint16_t(at.date().year());
    record->month = uint16_t(at.date().month());
    record->dayOfWeek = uint16_t(at.date().dayOfWeek());
    record->day = uint16_t(at.date().day());
    record->hour = uint16_t(at.time().hour());
    record->minute = uint16_t(at.time().minute());
    record->second = uint16_t(at.time().second());
    record->seconds = uint64_t(frame->mediaSec);
    record->milliseconds = uint64_t(uint16_t(frame->mediaMsec));
    record->payload = frame->data;
    record->payloadSize = int32_t(frame->length);
    return true;
}

// A raw AAC frame (an RTP access unit) carries no configuration, and the writer's decoder gets
// none but the record's sample rate: it would read a stereo 48 kHz frame as mono and fail on
// every one. An ADTS header made from the stream's AudioSpecificConfig describes the frame by
// itself. The record then points into `buffer`; frames that have a header already, or whose
// configuration an ADTS header cannot express, stay as they are.
void AddAdtsHeader(MCX_CAP_DATA *record, const _XDISTREAMDATA *frame, QByteArray *buffer)
{
    if (record->kind != MCX_CAP_AUDIO || record->format != AUDIO_FORMAT_AAC || !record->payload
        || record->payloadSize <= 0)
        return;
    const auto *audio = static_cast<const _XDIDATAAUDIO *>(frame->header);
    if (!audio || audio->m_size < int32_t(sizeof(_XDIDATAAUDIO)) || audio->configLength < 2
        || audio->configLength > _XDIDATAAUDIO::MaxConfig)
        return;
    if (record->payloadSize >= 2 && record->payload[0] == 0xFF && (record->payload[1] & 0xF6) == 0xF0)
        return;
    constexpr int kAdtsHeader = 7;
    const int length = record->payloadSize + kAdtsHeader;
    const int objectType = audio->config[0] >> 3;
    const int frequency = ((audio->config[0] & 0x07) << 1) | (audio->config[1] >> 7);
    const int channels = (audio->config[1] >> 3) & 0x0F;
    if (objectType < 1 || objectType > 4 || frequency > 12 || channels < 1 || channels > 7 || length > 0x1FFF)
        return;
    const uint8_t header[kAdtsHeader] = {
        0xFF,
        0xF1, // MPEG-4, no CRC
        uint8_t(((objectType - 1) << 6) | (frequency << 2) | (channels >> 2)),
        uint8_t(((channels & 0x03) << 6) | (length >> 11)),
        uint8_t((length >> 3) & 0xFF),
        uint8_t(((length & 0x07) << 5) | 0x1F), // buffer fullness 0x7FF: variable rate
        0xFC, // one raw data block
    };
    buffer->resize(length);
    std::memcpy(buffer->data(), header, kAdtsHeader);
    std::memcpy(buffer->data() + kAdtsHeader, record->payload, size_t(record->payloadSize));
    record->payload = reinterpret_cast<const uint8_t *>(buffer->constData());
    record->payloadSize = length;
}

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
                    m_strDeviceTag += Mp4Export::SafeFileTag(parent->GetDeviceName(true)) + QLatin1Char('_');
            }
            m_strDeviceTag += Mp4Export::SafeFileTag(device->GetDeviceName(true));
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
    MCX_CAP_DATA capture;
    const bool media = FillRecord(&capture, frame);
    if (media)
        AddAdtsHeader(&capture, frame, &m_adtsFrame);
    const qint64 mediaMs = qint64(frame->mediaSec) * 1000 + frame->mediaMsec;
    // To the millisecond: whole seconds let frames up to a second past the period's end in.
    QDateTime time = QDateTime::fromMSecsSinceEpoch(mediaMs);
    if (!m_bRecordInit) {
        Init(time);
        m_bRecordInit = true;
    }
    {
        QMutexLocker locker(&m_mtUpdate);
        m_llLastUpdateTime = WallNowMs();
        m_llLastMediaTime = time.toMSecsSinceEpoch();
        m_bUpdated = true;
    }

    qint64 start = 0;
    int period = 0;
    {
        QReadLocker locker(&m_lockPeriod);
        start = m_dtRecordStart.toMSecsSinceEpoch();
        period = m_nRecordPeriod;
    }
    if (time.toMSecsSinceEpoch() - start > qint64(period) * 60000) {
        delete frame;
        EndRecording(6);
        return true;
    }
    // The writer reads the payload before it returns; the record goes after.
    const int written = media ? m_mp4Export.AddQueue(&capture) : 0;
    delete frame;
    // The writer refuses harmless frames too (sound before the first picture, a late frame, sound
    // it has no encoder for): only a writer that has failed, or none at all, ends the recording.
    if (written < 0 && (m_mp4Export.Failed() || !m_mp4Export.HasWriters())) {
        qCWarning(lcERecordStream).noquote() << "recording" << m_strKey << "cannot write its file";
        EndRecording(1);
        return false;
    }
    return true;
}

void CXDIRecordStream::EndRecording(int code)
{
    // On the stream's pool worker, inside its job: the writer is ours to close.
    Stop();
    // A recording whose file could not be closed complete was not saved, whatever ended it.
    if (!CloseWriter())
        code = 1;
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
        // One file for the stream's one device key; it is made on the first key frame.
        std::vector<QString> keys {m_strKey};
        m_mp4Export.Start(m_strRecordFilePath, &keys, false, m_pOwner ? m_pOwner->GetGlobalConfig() : nullptr);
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
    const bool closed = CloseWriter();
    m_mtRecordJob.unlock();
    if (m_bUpdated)
        RenameRecordFile();
    if (closed)
        return;
    QString name;
    {
        QReadLocker locker(&m_lockPeriod);
        name = m_strRecordFileName;
    }
    qCWarning(lcERecordStream).noquote() << "recording" << m_strKey << "could not close its file";
    if (IERecordErrorSink *sink = g_errorSink.load())
        sink->ERecordError(1, m_strKey, name);
}

bool CXDIRecordStream::CloseWriter()
{
    // Stopped already, or never started: nothing of the recording is lost here.
    if (!m_mp4Export.HasWriters())
        return true;
    // A writer that never began its clip has nothing to save.
    const bool begun = m_mp4Export.HasOpenClip();
    return m_mp4Export.Stop() || !begun;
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
    qint64 lastMedia = -1;
    qint64 arrived = 0;
    {
        QMutexLocker locker(&m_mtUpdate);
        lastMedia = m_llLastMediaTime;
        arrived = m_llLastUpdateTime;
    }
    QReadLocker locker(&m_lockPeriod);
    if (!m_dtRecordStart.isValid() || lastMedia < 0)
        return -1;
    const qint64 start = m_dtRecordStart.toMSecsSinceEpoch();
    const qint64 span = qint64(m_nRecordPeriod) * 60000;
    // Now on the camera's clock, as the period's start is.
    const qint64 now = lastMedia + qMax<qint64>(0, WallNowMs() - arrived);
    return now - start < span ? start + span - now : -1;
}
