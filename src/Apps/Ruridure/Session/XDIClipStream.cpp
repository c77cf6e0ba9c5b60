#include "XDIClipStream.h"

#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "Framework/XDIRecords.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <cstring>

namespace {

Q_LOGGING_CATEGORY(lcClipStream, "ruridure.session.clipstream", QtWarningMsg)

enum : unsigned int {
    ClipLost = 0,
    ClipFinished = 1,
    ClipProgress = 2,
    ClipFailed = 3,
    ClipSize = 4,
};

enum : uint32_t {
    PluginDisconnected = 2,
    PluginExportEnded = 71,
    PluginProgress = 72,
    PluginExportSize = 73,
};

void BreakDown(MCX_CAP_DATA *record, qint64 seconds)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    record->year = uint16_t(at.date().year());
    record->month = uint16_t(at.date().month());
    record->dayOfWeek = uint16_t(at.date().dayOfWeek());
    record->day = uint16_t(at.date().day());
    record->hour = uint16_t(at.time().hour());
    record->minute = uint16_t(at.time().minute());
    record->second = uint16_t(at.time().second());
    record->seconds = uint64_t(seconds);
}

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

} // namespace

CXDIClipStream::CXDIClipStream(CXDIManage &session, unsigned long sessionId, long long modelId,
                               std::vector<QString> *keys, bool hashOption)
    : m_session(session)
    , m_nSessionId(sessionId)
    , m_nModelId(modelId)
    , m_nvrExport(hashOption)
{
    m_strThreadName = QStringLiteral("CXDIClipStream");
    // The exported frames carry no sync marks: every frame moves its channel's horizon.
    m_nvrExport.m_waitForSyncFlag = false;
    if (keys)
        m_deviceKeys = *keys;
}

CXDIClipStream::~CXDIClipStream()
{
    if (m_nFormat != 2)
        ClipExportStop(false);
}

void CXDIClipStream::SetDeviceList(const std::vector<QString> &keys)
{
    m_deviceKeys = keys;
}

bool CXDIClipStream::Initialize()
{
    QMutexLocker locker(&m_receiveLock);
    m_bFailed = false;
    m_bConcluded = false;
    switch (m_nFormat) {
    case 4:
        m_bStopped = m_mp4Export.Start(m_strFilePath, &m_deviceKeys, true, m_session.GetGlobalConfig()) == 0;
        return !m_bStopped;
    case 1: {
        {
            QMutexLocker progress(&m_progressLock);
            m_progressTime = m_startTime;
        }
        std::vector<_EXPORTCHANNELINFO> channels;
        QGlobalConfig *config = m_session.GetGlobalConfig();
        for (const QString &key : m_deviceKeys) {
            const QSharedPointer<DEVICE_INFO> device = config ? config->GetDevice(key) : QSharedPointer<DEVICE_INFO>();
            if (!device)
                continue;
            _EXPORTCHANNELINFO entry;
            entry.channel = device->GetDeviceChannel();
            // The clip's player opens a fisheye camera's view by this name.
            entry.name = device->IsSupportFishEyeLens()
                ? QStringLiteral("%1|fisheyelens:%2").arg(entry.channel).arg(device->GetFishEyeLensModel())
                : device->GetDeviceName(true);
            channels.push_back(entry);
        }
        m_nvrExport.SetSelectedCh(channels);
        m_nvrExport.SetExpStartTime(m_startTime);
        m_nvrExport.SetExpEndTime(m_endTime);
        m_nvrExport.m_password = m_strPassword;
        m_nvrExport.SetTotalBackupSec(getTotalBackupTime());
        m_bStopped = !m_nvrExport.Initailize() || !m_nvrExport.CreateOpenClipFile(m_strFilePath);
        return !m_bStopped;
    }
    case 2:
        // The plug-in writes this clip at the path it was given; a clip of our own there would
        // be a second writer of the same file.
        m_bStopped = false;
        return true;
    default:
        return false;
    }
}

void CXDIClipStream::Uninitialize()
{
    if (m_nFormat != 2)
        ClipExportStop(false);
}

bool CXDIClipStream::ClipExportStop(bool finished)
{
    QMutexLocker locker(&m_receiveLock);
    m_bStopped = true;
    bool kept = false;
    if (m_nFormat == 4) {
        if (finished && !m_bFailed)
            kept = m_mp4Export.Stop();
        else
            m_mp4Export.Discard();
    } else if (m_nFormat == 1) {
        // Finished with every queued frame written, or nothing of it stays. The frames still
        // queued behind the channels' time horizon belong to the clip: the end notice drains them.
        if (finished && !m_bFailed) {
            MCX_CAP_DATA end;
            std::memset(&end, 0, sizeof end);
            end.kind = MCX_CAP_END;
            BreakDown(&end, GetEndTime().toSecsSinceEpoch());
            if (m_nvrExport.AddQueue(&end) < 0)
                m_bFailed = true;
        }
        if (finished && !m_bFailed) {
            m_nvrExport.Uninitialize();
            kept = m_nvrExport.Complete();
        }
        if (!kept)
            m_nvrExport.Discard();
    }
    return kept;
}

void CXDIClipStream::Disconnect()
{
    m_session.DisconnectExportSession();
}

QDateTime CXDIClipStream::GetStartTime()
{
    QMutexLocker progress(&m_progressLock);
    return m_startTime;
}

QDateTime CXDIClipStream::GetEndTime()
{
    QMutexLocker progress(&m_progressLock);
    return m_endTime;
}

unsigned long long CXDIClipStream::getTotalBackupTime()
{
    QMutexLocker progress(&m_progressLock);
    return m_nTotalBackupTime;
}

void CXDIClipStream::setTotalBackupTime(unsigned long long seconds)
{
    QMutexLocker progress(&m_progressLock);
    m_nTotalBackupTime = seconds;
}

bool CXDIClipStream::Queue(MCX_CAP_DATA *record)
{
    if (m_nFormat == 4)
        return m_mp4Export.AddQueue(record) >= 0 || !m_mp4Export.Failed();
    if (m_nFormat == 1)
        return m_nvrExport.AddQueue(record) >= 0;
    return true;
}

void CXDIClipStream::Conclude(bool finished)
{
    if (m_bConcluded.exchange(true))
        return;
    if (finished)
        CompleteProgress();
    NotifyMessage(finished ? ClipFinished : ClipFailed, reinterpret_cast<quintptr>(this), 0, false);
}

void CXDIClipStream::OnReceive(_XDISTREAMDATA *frame)
{
    if (!frame)
        return;
    {
        QMutexLocker locker(&m_receiveLock);
        if (m_bStopped)
            return;
        if (Receive(frame))
            return;
        // Nothing more of this export can become a clip.
        m_bStopped = true;
        m_bFailed = true;
        m_mp4Export.Discard();
        m_nvrExport.Discard();
    }
    // Out of the receive lock: the owner may end the export from its handler.
    qCWarning(lcClipStream) << "export of session" << m_nSessionId << "failed: its clip cannot be written";
    Conclude(false);
}

bool CXDIClipStream::Receive(_XDISTREAMDATA *frame)
{
    MCX_CAP_DATA record;
    std::memset(&record, 0, sizeof record);
    if (frame->dataType == XDI_STREAM_DATA_VIDEO) {
        record.kind = MCX_CAP_VIDEO;
        const auto *video = static_cast<const _XDIDATAVIDEO *>(frame->header);
        // The header is the plug-in's: trust only what its own size covers.
        if (video && video->m_size >= int32_t(sizeof(_XDIDATAVIDEO))) {
            record.video.keyFrame = video->frameType == XDI_FRAME_I ? 1 : 0;
            record.video.headerFlag = video->one == 0 ? 1 : 0;
            record.format = video->codec >= 1 && video->codec <= 4 ? 64 + 16 * video->codec : 0;
            record.width = uint16_t(video->width);
            record.height = uint16_t(video->height);
        }
    } else if (frame->dataType == XDI_STREAM_DATA_AUDIO) {
        record.kind = MCX_CAP_AUDIO;
        const auto *audio = static_cast<const _XDIDATAAUDIO *>(frame->header);
        if (audio && audio->m_size >= int32_t(sizeof(_XDIDATAAUDIO))) {
            record.format = AudioFormat(audio->codec);
            record.bitRate = uint32_t(audio->rate);
            record.audio.sampleRate = uint32_t(audio->clockRate);
        }
    } else {
        return true;
    }
    record.channel = frame->channel;
    // The stream record carries no daylight-saving flag: its time is taken as it stands.
    BreakDown(&record, frame->mediaSec);
    record.milliseconds = uint64_t(qBound<int64_t>(0, frame->mediaMsec, 999));
    record.payload = frame->data;
    record.payloadSize = int32_t(frame->length);
    if (!Queue(&record))
        return false;
    if (record.year > 1970)
        UpdateProgress(QDateTime::fromSecsSinceEpoch(qint64(record.seconds), Qt::UTC), false);
    return true;
}

void CXDIClipStream::UpdateProgress(const QDateTime &frameTime, bool)
{
    int percent = 0;
    {
        QMutexLocker progress(&m_progressLock);
        if (!m_bProgressStarted) {
            const qint64 shift = m_startTime.secsTo(frameTime);
            m_startTime = frameTime;
            m_endTime = m_endTime.addSecs(shift);
            m_progressTime = frameTime;
            m_bProgressStarted = true;
            m_nLastPercent = 0;
        }
        if (frameTime < m_progressTime)
            return;
        if (m_nTotalBackupTime == 0)
            return;
        const uint32_t elapsed = uint32_t(m_startTime.secsTo(frameTime));
        percent = int(uint64_t(elapsed) * 100 / m_nTotalBackupTime);
        const bool changed = percent != m_nLastPercent;
        m_progressTime = frameTime;
        m_nLastPercent = percent;
        if (!changed)
            return;
    }
    NotifyMessage(ClipProgress, reinterpret_cast<quintptr>(this), uint64_t(percent), true);
}

void CXDIClipStream::CompleteProgress()
{
    // Progress counts whole seconds from the start, and the last frame of a range begins within
    // its last second: a finished export would otherwise never report 100.
    {
        QMutexLocker progress(&m_progressLock);
        if (m_nTotalBackupTime == 0 || m_nLastPercent >= 100)
            return;
        m_nLastPercent = 100;
    }
    NotifyMessage(ClipProgress, reinterpret_cast<quintptr>(this), 100, true);
}

void CXDIClipStream::OnNotifyMessage(_XDINOTIFYMSG *message)
{
    if (!message)
        return;
    switch (message->type) {
    case PluginDisconnected:
        // A clip cut where the connection dropped is not the range that was asked for, and no
        // later end may call it finished.
        m_bConcluded = true;
        if (m_nFormat != 2)
            ClipExportStop(false);
        NotifyMessage(ClipLost, reinterpret_cast<quintptr>(static_cast<CMessageSender *>(this)),
                      reinterpret_cast<quintptr>(this), false);
        break;
    case PluginExportEnded: {
        bool finished = true;
        if (m_nFormat == 2) {
            // The plug-in wrote the file itself: its word counts only with the file in place.
            const QFileInfo written(m_strFilePath);
            finished
                = written.isFile() && written.size() > 0 && !QFileInfo::exists(m_strFilePath + QStringLiteral(".part"));
            if (!finished)
                qCWarning(lcClipStream) << "export of session" << m_nSessionId << "ended without its file"
                                        << m_strFilePath;
        } else {
            if (message->param1 != 0) {
                MCX_CAP_DATA end;
                std::memset(&end, 0, sizeof end);
                end.kind = MCX_CAP_END;
                BreakDown(&end, GetEndTime().toSecsSinceEpoch());
                QMutexLocker locker(&m_receiveLock);
                if (!m_bStopped && !Queue(&end))
                    m_bFailed = true;
            }
            // The device has sent all it had; what counts is what was written.
            finished = ClipExportStop(true);
            if (!finished && !m_bConcluded)
                qCWarning(lcClipStream) << "export of session" << m_nSessionId << "ended without its clip";
        }
        Conclude(finished);
        break;
    }
    case PluginProgress:
        NotifyMessage(ClipProgress, reinterpret_cast<quintptr>(this), message->param1, true);
        break;
    case PluginExportSize: {
        // The plug-in's size record lives only while it delivers the message, and the
        // notification is delivered later: pass on the size, not the record.
        uint64_t size = 0;
        if (message->param1)
            std::memcpy(&size, reinterpret_cast<const void *>(quintptr(message->param1)), sizeof size);
        NotifyMessage(ClipSize, reinterpret_cast<quintptr>(this), size, true);
        break;
    }
    default:
        break;
    }
    qCDebug(lcClipStream) << "export message" << message->type << "session" << m_nSessionId << "model" << m_nModelId;
}
