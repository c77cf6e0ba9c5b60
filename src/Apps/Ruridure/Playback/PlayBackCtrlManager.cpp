#include "PlayBackCtrlManager.h"

#include "PBManage.h"
#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Config/HubServices.h"
#include "Database/BookmarkStruct.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceType.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QMutexLocker>
#include <QTimerEvent>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcPlaybackControl, "ruridure.playback.control", QtWarningMsg)

namespace {

using ull = unsigned long long;

ull Clamp(ull x, ull low, ull high)
{
    return std::max(low, std::min(high, x));
}

// The local wall clock relabelled UTC, not converted: the device's times are wall-clock times too.
ull Now()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTimeSpec(Qt::UTC);
    return ull(now.toSecsSinceEpoch());
}

QDateTime AsDateTime(ull t, Qt::TimeSpec timeSpec = Qt::UTC)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t), timeSpec);
}

ull AsTime(const QDateTime &t)
{
    if (!t.isValid())
        return 0;
    const qint64 seconds = t.toSecsSinceEpoch();
    return seconds > 0 ? ull(seconds) : 0;
}

int GrainIndex(ull grain)
{
    return grain == ZUDPlayBackCtrlManager::kMinuteGrain ? 0 : grain == ZUDPlayBackCtrlManager::kHalfHourGrain ? 1 : 2;
}

// What one record of each grain can hold, as the plug-in's records are sized: 48 hours of minutes,
// 744 hours of half hours, 186 days. A device record claiming more is refused.
constexpr long long kMaxLength[3] = {48, 744, 186};
constexpr ull kUnit[3] = {3600, 3600, 86400};

constexpr int kThumbnailCodecs[] = {AV_CODEC_ID_MJPEG, AV_CODEC_ID_MPEG4, AV_CODEC_ID_H264, AV_CODEC_ID_HEVC};

} // namespace

ZUDPlayBackCtrlManager::ZUDPlayBackCtrlManager()
{
    qRegisterMetaType<quintptr>("quintptr");
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    m_engine = new CPBManage(PLAYBACK_MANAGE_DEFAULT);
    m_engine->SetPBCallbackInterface(this);
    m_fastTimer = startTimer(500, Qt::PreciseTimer);
    m_slowTimer = startTimer(60000, Qt::CoarseTimer);
    m_rulerSteps = {
        {60, {60, 300, 600}},
        {300, {300, 1800, 3600}},
        {600, {600, 3600, 7200}},
        {1800, {1800, 7200, 14400}},
        {7200, {7200, 43200, 86400}},
        {21600, {21600, 43200, 86400}},
        {43200, {43200, 86400, 172800}},
        {86400, {86400, 432000, 864000}},
    };
    const ull now = Now();
    initialize(now - 3600, now);
    m_initialised = true;
    resetRecInfo();
    connect(this, &ZUDPlayBackCtrlManager::requestRecInfo, this, &ZUDPlayBackCtrlManager::requestDeviceRecInfo,
            Qt::QueuedConnection);
}

ZUDPlayBackCtrlManager::~ZUDPlayBackCtrlManager()
{
    killTimer(m_fastTimer);
    killTimer(m_slowTimer);
    // The session may still hold the engine it was given, and this manager as its callback; it
    // lets go of both here, and the engine goes last.
    if (m_session)
        m_session->DetachSearchCallback(this);
    m_engine->Disconnect();
    m_engine->SetMainSession(nullptr);
    m_session.clear();
    m_device.clear();
    bookMarkClear();
    delete m_engine;
}

QGlobalConfig *ZUDPlayBackCtrlManager::config() const
{
    return m_config ? m_config : QGlobalConfig::GetInstance();
}

Database::QConfigDatabase *ZUDPlayBackCtrlManager::database() const
{
    return m_database ? m_database : Database::QConfigDatabase::GetInstance();
}

void ZUDPlayBackCtrlManager::setTimerIntervals(int fastMs, int slowMs)
{
    killTimer(m_fastTimer);
    killTimer(m_slowTimer);
    m_fastTimer = startTimer(fastMs, Qt::PreciseTimer);
    m_slowTimer = startTimer(slowMs, Qt::CoarseTimer);
}

// --- Lifetime --------------------------------------------------------------------------------

void ZUDPlayBackCtrlManager::initialize(unsigned long long start, unsigned long long end)
{
    m_recEnd = std::max<ull>(end, 3600);
    m_recStart = m_recEnd < start + 3600 ? m_recEnd - 3600 : start;
    m_recRangeKnown = false;
    m_rangeIndex = 0;
    m_playTime = m_recEnd;
    m_viewEnd = m_recEnd;
    m_viewStart = m_recEnd - 3600;
    bookMarkClear();
    emit changeViewRange(m_viewStart, m_viewEnd);
    emit changePlayTime(m_playTime);
    emit changeDevice(TySpDeviceInfo());
}

void ZUDPlayBackCtrlManager::uninitialize()
{
    bookMarkClear();
    m_showThumbnail = false;
    m_showChildRecInfo = false;
}

void ZUDPlayBackCtrlManager::resetRecInfo()
{
    const ull now = Now();
    m_recStart = now - 3600;
    m_recEnd = now;
    m_recRangeKnown = false;
    for (ZUDRecInfo &info : m_recInfo)
        info = ZUDRecInfo();
    setViewTime(m_recEnd - 3600, m_recEnd, false);
    setCurrPlayTime(m_recStart);
}

// --- Time model ------------------------------------------------------------------------------

QDateTime ZUDPlayBackCtrlManager::recStartTime(Qt::TimeSpec timeSpec) const
{
    return AsDateTime(m_recStart, timeSpec);
}

QDateTime ZUDPlayBackCtrlManager::recEndTime(Qt::TimeSpec timeSpec) const
{
    return AsDateTime(m_recEnd, timeSpec);
}

QDateTime ZUDPlayBackCtrlManager::dstStartTime(Qt::TimeSpec timeSpec) const
{
    return AsDateTime(m_dstStart, timeSpec);
}

QDateTime ZUDPlayBackCtrlManager::dstEndTime(Qt::TimeSpec timeSpec) const
{
    return AsDateTime(m_dstEnd, timeSpec);
}

bool ZUDPlayBackCtrlManager::viewContain(const unsigned long long &t) const
{
    return m_viewStart <= t && t <= m_viewEnd;
}

void ZUDPlayBackCtrlManager::shiftView(unsigned long long &&offset)
{
    const ull start = m_viewStart + offset;
    const ull end = m_viewEnd + offset;
    if (start < m_recStart || start > m_recEnd || end < m_recStart || end > m_recEnd)
        return;
    setViewTime(start, end, false);
}

unsigned long long ZUDPlayBackCtrlManager::nextViewRange()
{
    if (m_rangeIndex <= 2) {
        if (m_presets[m_rangeIndex] < m_recEnd - m_recStart)
            ++m_rangeIndex;
        emit changeRangeIndex(int(m_rangeIndex));
    }
    return m_presets[m_rangeIndex];
}

unsigned long long ZUDPlayBackCtrlManager::preViewRange()
{
    if (m_rangeIndex > 0)
        --m_rangeIndex;
    emit changeRangeIndex(int(m_rangeIndex));
    return m_presets[m_rangeIndex];
}

unsigned long long ZUDPlayBackCtrlManager::viewRange(int index)
{
    m_rangeIndex = unsigned(std::clamp(index, 0, 3));
    return m_presets[m_rangeIndex];
}

double ZUDPlayBackCtrlManager::timeToPos(const QRectF &rect, const unsigned long long &t) const
{
    if (!viewContain(t) || m_viewEnd == m_viewStart)
        return -1;
    return double(t - m_viewStart) * (rect.width() / double(m_viewEnd - m_viewStart));
}

unsigned long long ZUDPlayBackCtrlManager::posToTime(const QRectF &rect, const double &x) const
{
    if (rect.width() <= 0 || m_viewEnd == m_viewStart)
        return m_viewStart;
    const double perSecond = rect.width() / double(m_viewEnd - m_viewStart);
    return m_viewStart + ull(std::clamp(x, 0.0, rect.width()) / perSecond);
}

void ZUDPlayBackCtrlManager::setViewTime(qulonglong start, qulonglong end, bool bcalander)
{
    if (!m_session)
        return;
    if (bcalander) {
        start = Clamp(start, m_recStart, m_recEnd);
        if (start == m_recEnd)
            start = m_recEnd - 86400;
        end = start + 86400;
        m_rangeIndex = 3;
    }
    m_viewStart = start;
    m_viewEnd = end;
    if (bcalander) {
        emit requestRecInfo(m_viewStart, m_viewEnd - m_viewStart);
        emit changeViewRange(m_viewStart, m_viewEnd);
        emit changeRangeIndex(int(m_rangeIndex));
        setCurrPlayTime(m_viewStart);
    } else {
        emit changeViewRange(m_viewStart, m_viewEnd);
        emit changeRangeIndex(int(m_rangeIndex));
    }
}

void ZUDPlayBackCtrlManager::modifyViewRangeByDefault()
{
    const ull span = m_viewEnd - m_viewStart;
    const ull end = Clamp(m_viewEnd, m_recStart, m_recEnd);
    const ull start = end - std::min(span, m_recEnd - m_recStart);
    const ull play = Clamp(m_playTime, start, end);
    if (end != m_viewEnd || start != m_viewStart) {
        m_viewStart = start;
        m_viewEnd = end;
    }
    emit changeViewRange(m_viewStart, m_viewEnd);
    if (play != m_playTime && m_initialised) {
        m_playTime = play;
        emit changePlayTime(m_playTime);
    }
}

int ZUDPlayBackCtrlManager::overlapChoice(unsigned long long t) const
{
    const ZUDRecInfo &minutes = m_recInfo[0];
    if (!m_useDst || m_viewEnd - m_viewStart > 86400 || minutes.values.empty() || minutes.dstFlags.empty())
        return -1;
    const ull slot = t / kMinuteGrain;
    if (slot < minutes.firstSlot || slot > minutes.lastSlot)
        return -1;
    const ull index = slot - minutes.firstSlot;
    const std::vector<int> &flags = minutes.dstFlags[0];
    return index < flags.size() && index < minutes.values[0].size() && flags[index] == 1 ? 1 : -1;
}

void ZUDPlayBackCtrlManager::updateOverlapChoice(int choice)
{
    if (choice == m_engine->m_nOverlapID)
        return;
    m_engine->m_nOverlapID = choice;
    m_engine->m_bOverlapReset = true;
    m_engine->NotifyMessage(3, reinterpret_cast<unsigned long long>(m_engine), 0, false);
}

void ZUDPlayBackCtrlManager::setCurrPlayTime(qulonglong t)
{
    m_playTime = std::min<ull>(t, m_recEnd);
    updateOverlapChoice(overlapChoice(t));
    if (!m_playHandleDrag)
        m_engine->TimeJumpDateTime(AsDateTime(m_playTime));
    m_engine->SetPlaybackTimeCore(AsDateTime(m_playTime), true);
    emit changePlayTime(m_playTime);
}

void ZUDPlayBackCtrlManager::setGotoTime(QTime t)
{
    if (!m_session)
        return;
    QDateTime play = AsDateTime(m_playTime);
    play.setTime(t);
    setCurrPlayTime(AsTime(play));
}

void ZUDPlayBackCtrlManager::setEnableTimeSelect(QDateTime t)
{
    m_pending = true;
    m_pendingTime = t;
}

void ZUDPlayBackCtrlManager::setDisableTimeSelect()
{
    m_pending = false;
    m_pendingTime = QDateTime();
}

void ZUDPlayBackCtrlManager::setUseDst(bool use)
{
    m_useDst = use;
    updateOverlapChoice(overlapChoice(m_playTime));
}

void ZUDPlayBackCtrlManager::applyRecRange(unsigned long long start, unsigned long long end,
                                           unsigned long long dstStart, unsigned long long dstEnd)
{
    if (start == 0 || end == 0 || end < start)
        return;
    m_recStart = start;
    m_recEnd = end;
    m_recRangeKnown = true;
    m_dstStart = dstStart;
    m_dstEnd = dstEnd;
    modifyViewRangeByDefault();
    if (m_firstRangeSeen)
        return;
    if (m_pending) {
        const ull t = AsTime(m_pendingTime);
        const QDateTime asked = m_pendingTime;
        m_pending = false;
        m_pendingTime = QDateTime();
        // A time the device no longer holds plays from the nearest recorded end instead.
        setCurrPlayTime(Clamp(t, m_recStart, m_recEnd));
        if (m_recStart <= t && t <= m_recEnd) {
            const ull span = m_viewEnd - m_viewStart;
            const ull shift = t - m_viewStart - span / 2;
            const ull start = m_viewStart + shift;
            const ull end = m_viewEnd + shift;
            if (m_recStart <= start && start <= m_recEnd && m_recStart <= end && end <= m_recEnd)
                setViewTime(start, end, false);
        } else {
            emit sigExpiredPlayTime(asked);
        }
        emit requestRecInfo(m_viewStart, m_viewEnd - m_viewStart);
        m_firstRangeSeen = true;
        return;
    }
    emit requestRecInfo(m_viewStart, m_viewEnd - m_viewStart);
    m_firstRangeSeen = true;
    setCurrPlayTime(m_viewStart + (m_viewEnd - m_viewStart) / 2);
}

// --- Recording presence ----------------------------------------------------------------------

unsigned long long ZUDPlayBackCtrlManager::grainOf(unsigned long long span)
{
    if (span <= 86400)
        return kMinuteGrain;
    if (span <= 2592000)
        return kHalfHourGrain;
    return 86400;
}

bool ZUDPlayBackCtrlManager::requestDeviceRecInfo(qulonglong start, qulonglong span)
{
    const unsigned long long grain = grainOf(span);
    if (grain == kMinuteGrain)
        return requestDevice1MinRecInfo(start, span);
    if (grain == kHalfHourGrain)
        return requestDevice30MinRecInfo(start, span);
    return requestDevice1DayRecInfo(start, span);
}

bool ZUDPlayBackCtrlManager::requestDevice1MinRecInfo(qulonglong start, qulonglong span)
{
    if (span > 86400)
        return false;
    return m_engine->UpdateRangeRec1Min(AsDateTime(quint32(start)), int(quint32(span) / 3600 + 2));
}

bool ZUDPlayBackCtrlManager::requestDevice30MinRecInfo(qulonglong start, qulonglong span)
{
    if (span > 2592000)
        return false;
    return m_engine->UpdateRangeRec30Min(AsDateTime(quint32(start)), int(quint32(span) / 3600 + 2));
}

bool ZUDPlayBackCtrlManager::requestDevice1DayRecInfo(qulonglong start, qulonglong span)
{
    if (span > 15552000)
        return false;
    return m_engine->UpdateRangeRec1Day(AsDateTime(quint32(start)), int(quint32(span) / 86400 + 2));
}

const ZUDRecInfo &ZUDPlayBackCtrlManager::getRecInfo(unsigned long long grain) const
{
    return m_recInfo[GrainIndex(grain)];
}

void ZUDPlayBackCtrlManager::storeRecInfo(unsigned long long grain, unsigned long long start, long long length,
                                          std::vector<std::vector<int>> values, std::vector<std::vector<int>> dstFlags)
{
    const int index = GrainIndex(grain);
    const ull g = index == 0 ? kMinuteGrain : index == 1 ? kHalfHourGrain : kDayGrain;
    if (length < 0 || length > kMaxLength[index]) {
        qCWarning(lcPlaybackControl) << "ZUDPlayBackCtrlManager: presence record of grain" << g << "with length"
                                     << length << "refused";
        return;
    }
    ZUDRecInfo info;
    info.start = start;
    info.end = start + ull(length) * kUnit[index];
    info.firstSlot = info.start / g;
    info.lastSlot = info.end / g;
    info.requestStart = start;
    info.length = length;
    info.values = std::move(values);
    info.dstFlags = std::move(dstFlags);
    m_recInfo[index] = std::move(info);
    emit updateRecInfo(m_recInfo[index].start, m_recInfo[index].end);
}

int ZUDPlayBackCtrlManager::lookUp(const ZUDRecInfo &info, unsigned long long grain, int channel, unsigned long long t,
                                   int *flags) const
{
    const ull slot = t / grain;
    if (info.values.empty() || slot < info.firstSlot || slot > info.lastSlot || channel < -1
        || channel >= int(info.values.size()))
        return 0;
    const ull index = slot - info.firstSlot;
    // Each channel is bounded by its own vectors: a device may send them of different lengths.
    const auto valueAt = [&](int ch) { return index < info.values[ch].size() ? info.values[ch][index] : 0; };
    const auto flagAt = [&](int ch) {
        return size_t(ch) < info.dstFlags.size() && index < info.dstFlags[ch].size() ? info.dstFlags[ch][index] : 0;
    };
    if (channel >= 0) {
        if (flags)
            *flags = flagAt(channel);
        return valueAt(channel);
    }
    for (int ch = 0; ch < int(info.values.size()); ++ch) {
        const int value = valueAt(ch);
        if (value != 0) {
            if (flags)
                *flags |= flagAt(ch);
            return value;
        }
    }
    return 0;
}

int ZUDPlayBackCtrlManager::getDevice1MinRecInfo(const int &channel, const unsigned long long &t, int *flags) const
{
    return lookUp(m_recInfo[0], kMinuteGrain, channel, t, flags);
}

bool ZUDPlayBackCtrlManager::getDevice30MinRecInfo(const int &channel, const unsigned long long &t) const
{
    return lookUp(m_recInfo[1], kHalfHourGrain, channel, t, nullptr) != 0;
}

int ZUDPlayBackCtrlManager::getDevice1DayRecInfo(const int &channel, const unsigned long long &t) const
{
    return lookUp(m_recInfo[2], kDayGrain, channel, t, nullptr);
}

// --- Timers ----------------------------------------------------------------------------------

void ZUDPlayBackCtrlManager::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_slowTimer) {
        m_engine->UpdateRecRange();
        return;
    }
    if (event->timerId() != m_fastTimer)
        return;
    emit signalDstControlShow(m_dstOverlapVisible);
    QDateTime engineTime = m_engine->GetPlaybackTime();
    if (!engineTime.isValid())
        return;
    engineTime.setTimeSpec(Qt::UTC);
    const ull e = AsTime(engineTime);
    if (e == m_playTime)
        return;
    m_playTime = e;
    if (m_initialised) {
        if (m_playTime + 3 >= m_recEnd)
            m_engine->UpdateRecRange();
        if (m_playTime >= m_viewEnd && !m_playHandleDrag && m_handleVisible) {
            const ull span = m_viewEnd - m_viewStart;
            const ull end = m_playTime + 1;
            const ull start = end - span;
            if (m_recStart <= start && start <= m_recEnd && m_recStart <= end && end <= m_recEnd)
                setViewTime(start, end, false);
            requestDeviceRecInfo(m_viewStart, m_viewEnd - m_viewStart);
        }
    }
    if (!m_playHandleDrag && m_handleVisible)
        emit changePlayTime(m_playTime);
}

// --- Session callbacks (plug-in threads) -----------------------------------------------------

void ZUDPlayBackCtrlManager::OnConnect(CXDIManage *session)
{
    if (!session)
        return;
    QGlobalConfig *hub = config();
    session->SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE(hub ? hub->GetPBStreamType() : 2));
}

void ZUDPlayBackCtrlManager::OnDisconnect(CXDIManage *) { }

bool ZUDPlayBackCtrlManager::fromCurrentSession(quintptr sender) const
{
    // A null sender is a caller of the manager's own, with no session to compare.
    return sender == 0 || sender == reinterpret_cast<quintptr>(m_session.data());
}

void ZUDPlayBackCtrlManager::OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &recStart,
                                                       const QDateTime &recEnd, const QDateTime &dstStart,
                                                       const QDateTime &dstEnd)
{
    const ull start = AsTime(recStart);
    const ull end = AsTime(recEnd);
    if (start == 0 || end == 0)
        return;
    const ull overlapStart = AsTime(dstStart);
    const ull overlapEnd = AsTime(dstEnd);
    // Checked where it is applied: an answer of the device this manager played before, arriving
    // late, belongs to no view of the device it plays now.
    const auto sender = reinterpret_cast<quintptr>(session);
    QMetaObject::invokeMethod(
        this,
        [this, sender, start, end, overlapStart, overlapEnd] {
            if (fromCurrentSession(sender))
                applyRecRange(start, end, overlapStart, overlapEnd);
        },
        Qt::QueuedConnection);
}

namespace {

// The plug-in's presence records carry one entry per channel; they are copied here, since the
// entries live only during the callback. A channel longer than the grain's slots is refused.
std::vector<std::vector<int>> CopyRows(const COMMONDEFINE::REC_RANGE_INFO_EX *info, int64_t maxSlots,
                                       std::vector<std::vector<int>> *overlaps = nullptr)
{
    std::vector<std::vector<int>> rows;
    const int64_t channels = std::min<int64_t>(info->ChannelCount(), REC_RANGE_1MIN_INFO::Rows);
    for (int64_t c = 0; c < channels; ++c) {
        const int64_t count = info->ItemCount(c);
        if (count > maxSlots)
            return {};
        const COMMONDEFINE::REC_RANGE_CHANNEL_EX &entry = info->channels[c];
        rows.emplace_back(entry.status, entry.status + count);
        if (overlaps)
            overlaps->push_back(entry.overlap ? std::vector<int>(entry.overlap, entry.overlap + count)
                                              : std::vector<int>(size_t(count), 0));
    }
    return rows;
}

} // namespace

void ZUDPlayBackCtrlManager::OnDeviceRec1MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *info)
{
    if (!info)
        return;
    std::vector<std::vector<int>> overlaps;
    auto rows = CopyRows(info, REC_RANGE_1MIN_INFO::Slots, &overlaps);
    const ull start = info->start_time;
    const long long length = info->count;
    const auto sender = reinterpret_cast<quintptr>(session);
    QMetaObject::invokeMethod(
        this,
        [this, sender, start, length, rows = std::move(rows), overlaps = std::move(overlaps)]() mutable {
            if (fromCurrentSession(sender))
                storeRecInfo(kMinuteGrain, start, length, std::move(rows), std::move(overlaps));
        },
        Qt::QueuedConnection);
}

void ZUDPlayBackCtrlManager::OnDeviceRec30MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *info)
{
    if (!info)
        return;
    auto rows = CopyRows(info, REC_RANGE_30MIN_INFO::Slots);
    const ull start = info->start_time;
    const long long length = info->count;
    const auto sender = reinterpret_cast<quintptr>(session);
    QMetaObject::invokeMethod(
        this,
        [this, sender, start, length, rows = std::move(rows)]() mutable {
            if (fromCurrentSession(sender))
                storeRecInfo(kHalfHourGrain, start, length, std::move(rows));
        },
        Qt::QueuedConnection);
}

void ZUDPlayBackCtrlManager::OnDeviceRec1DayInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *info)
{
    if (!info)
        return;
    auto rows = CopyRows(info, REC_RANGE_1DAY_INFO::Slots);
    const ull start = info->start_time;
    const long long length = info->count;
    const auto sender = reinterpret_cast<quintptr>(session);
    QMetaObject::invokeMethod(
        this,
        [this, sender, start, length, rows = std::move(rows)]() mutable {
            if (fromCurrentSession(sender))
                storeRecInfo(kDayGrain, start, length, std::move(rows));
        },
        Qt::QueuedConnection);
}

void ZUDPlayBackCtrlManager::OnExportSize(CXDIManage *session, unsigned long long size)
{
    emit signalExportSize(quintptr(session), size);
}

void ZUDPlayBackCtrlManager::On4EyeLogin(CXDIManage *session)
{
    emit signalDXAULogin(session);
}

void ZUDPlayBackCtrlManager::OnXDIThumbnailDataCallback(CXDIManage *, unsigned long long time, unsigned char *data,
                                                        int length, int codec)
{
    if (!data || length <= 0
        || std::find(std::begin(kThumbnailCodecs), std::end(kThumbnailCodecs), codec) == std::end(kThumbnailCodecs))
        return;
    // A buffer of its own for each picture: the previous one may still wait for its delivery.
    auto image = std::make_shared<std::vector<uchar>>(size_t(ThumbnailDecoder::kBytes));
    int written = ThumbnailDecoder::kBytes;
    {
        // The session delivers thumbnails on one thread, but nothing promises it: the open and the
        // decode go together.
        QMutexLocker locker(&m_thumbnailLock);
        if (!m_thumbnailDecoder.isOpened() || m_thumbnailDecoder.codecId() != AVCodecID(codec)) {
            if (!m_thumbnailDecoder.reopen_codec(AVCodecID(codec)))
                return;
        }
        if (!m_thumbnailDecoder.decode(data, length, ThumbnailDecoder::kWidth, ThumbnailDecoder::kHeight, image->data(),
                                       &written))
            return;
    }
    QMetaObject::invokeMethod(
        this, [this, time, image, written] { emit receviceThumbnailData(time, image->data(), written); },
        Qt::QueuedConnection);
}
