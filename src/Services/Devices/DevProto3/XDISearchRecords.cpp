// The search object's answers to where recording exists: the calendar views from the tables the
// record-status callback keeps, the V9 range and tables as notifications 56 to 59, and the
// sections that repeat when daylight saving time ends.
#include "XDISearch.h"

#include "DevProto3Log.h"

#include "Basis/Common/XmlSerializer.h"

#include <cstring>

using namespace rzt;
using namespace COMMONDEFINE;

namespace {

constexpr qint64 kHourRequeryMs = 30000;
constexpr int kChannelRows = 64; // rows of the day and 24-hour answers
constexpr uint16_t kRepeatedHourBit = 0x200;

// A calendar record of the range answer: second, minute, hour, day, month 0-11, years since 1900.
QDateTime calendarTime(const uint8_t *record)
{
    const auto value = [record](int i) { return int32_t(ReadU32(record + 4 * i)); };
    return QDateTime(QDate(value(5) + 1900, value(4) + 1, value(3)), QTime(value(2), value(1), value(0)), Qt::UTC);
}

} // namespace

bool CXDISearch::InRepeatedHour(const QDateTime &time) const
{
    if (!m_manager)
        return false;
    const SearchCapabilities caps = m_manager->Capabilities();
    if (!caps.dstMonth || !caps.dstDay || !caps.dstHour)
        return false;
    const QDateTime end(QDate(time.date().year(), caps.dstMonth, caps.dstDay), QTime(caps.dstHour, 0), Qt::UTC);
    const QDateTime hour(time.date(), QTime(time.time().hour(), 0), Qt::UTC);
    return end.isValid() && end.addSecs(-3600) == hour;
}

bool CXDISearch::GetRecordStatus(QString xml, QString *result)
{
    CXDISearchRecStatusParam param;
    if (!result || !CXmlSerializer::FromXml(xml, &param))
        return false;
    return GetRecordStatus(param, result) > 0;
}

int CXDISearch::GetRecordStatus(CXDISearchRecStatusParam &param, QString *result)
{
    if (param.StatusUnit == 0)
        return 0;
    const _DATETIME_PARAM time = DateTimeParam(param.RequestTime);
    // A channel outside the answers' rows reads as no recording.
    const bool rowKnown = param.Channel >= 0 && param.Channel < kChannelRows;
    switch (param.StatusUnit) {
    case XDI_RECORD_STATUS_UNIT_MONTH:
        qCDebug(lcDp3Net, "XDI_RECORD_STATUS_UNIT_MONTH\n");
        break;
    case XDI_RECORD_STATUS_UNIT_DAY: {
        qCDebug(lcDp3Net, "XDI_RECORD_STATUS_UNIT_DAY\n");
        m_lastDayQuery = QDateTime::currentMSecsSinceEpoch();
        if (!param.Read)
            m_session->GetRecStatusDayHourInfo(&time, false, -1);
        std::array<int32_t, 32> month;
        {
            std::lock_guard<std::mutex> lock(m_recLock);
            month = m_monthTable;
        }
        for (int day = 0; day < 31; ++day)
            param.Status.push_back(month[size_t(day + 1)] == 1 ? 1 : 0);
        m_lastHourQuery = 0;
        break;
    }
    case XDI_RECORD_STATUS_UNIT_HOUR: {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now - m_lastHourQuery > kHourRequeryMs || param.OverlapID != m_lastOverlapId) {
            qCDebug(lcDp3Net, "XDI_RECORD_STATUS_UNIT_HOUR\n");
            m_lastHourQuery = now;
            m_lastOverlapId = param.OverlapID;
            m_session->GetRecStatusHourInfo(&time, param.OverlapID);
            m_session->GetRecStatusMinInfo(&time, param.OverlapID);
        }
        std::vector<uint8_t> hours;
        {
            std::lock_guard<std::mutex> lock(m_recLock);
            hours = m_hourTable;
        }
        for (int hour = 0; hour < 24; ++hour)
            param.Status.push_back(rowKnown && hours[size_t(4 + 48 * param.Channel + hour)] ? 1 : 0);
        break;
    }
    case XDI_RECORD_STATUS_UNIT_MINUTE: {
        std::vector<uint8_t> minutes;
        {
            std::lock_guard<std::mutex> lock(m_recLock);
            minutes = m_minuteTable;
        }
        const int hour = param.RequestTime.time().hour();
        const uint16_t repeated = InRepeatedHour(param.RequestTime) ? kRepeatedHourBit : 0;
        for (int minute = 0; minute < 60; ++minute) {
            const bool recorded = rowKnown && minutes[size_t(4 + 1440 * param.Channel + 60 * hour + minute)];
            param.Status.push_back(recorded ? uint16_t(1 | repeated) : 0);
        }
        break;
    }
    case XDI_RECORD_STATUS_UNIT_START_END_RANGE:
        m_session->ReqRecStartEndInfo();
        break;
    case XDI_RECORD_STATUS_UNIT_V9_1MIN:
        m_session->ReqRec1MinInfo(&time, param.Range);
        break;
    case XDI_RECORD_STATUS_UNIT_V9_30MIN:
        m_session->ReqRec30MinInfo(&time, param.Range);
        break;
    case XDI_RECORD_STATUS_UNIT_V9_1DAY:
        m_session->ReqRec1DayInfo(&time, param.Range);
        break;
    default:
        break;
    }
    *result = CXmlSerializer::ToXml(&param);
    return result->size();
}

bool CXDISearch::GetOverlappedInfo(QString xml, QString *result)
{
    CXDISearchOverlappedInfoParam param;
    if (!result || !CXmlSerializer::FromXml(xml, &param))
        return false;
    param.OverlappedIDs.clear();
    if (param.Dst) {
        if (InRepeatedHour(param.PlaybackTime))
            param.OverlappedIDs = {1, 2};
    } else {
        {
            std::lock_guard<std::mutex> lock(m_recLock);
            m_overlapTable.fill(0);
        }
        const _DATETIME_PARAM day = DateTimeParam(QDateTime(param.PlaybackTime.date(), QTime(0, 0), Qt::UTC));
        if (!m_session->GetOverlapResult(&day, true))
            return false;
        std::array<int32_t, 32> table;
        {
            std::lock_guard<std::mutex> lock(m_recLock);
            table = m_overlapTable;
        }
        const int count = std::min(std::max(table[0], 0), 31);
        for (int i = 0; i < count; ++i)
            param.OverlappedIDs.push_back(uint8_t(table[size_t(1 + i)]));
    }
    *result = CXmlSerializer::ToXml(&param);
    return !result->isEmpty();
}

bool CXDISearch::SelectOverlappedSection(QString xml)
{
    CXDISearchOverlappedInfoParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || !m_manager)
        return false;
    const int id = param.OverlappedIDs.empty() ? 0 : param.OverlappedIDs.front();
    m_manager->m_firstSection = id == 1;
    qCDebug(lcDp3Net) << "Select OverlapID : " << id;
    return true;
}

void CXDISearch::OnRecStatus(unsigned long long answer, unsigned long long code, void *context)
{
    // Registered with this object's own address (as CXDISearch*).
    if (answer && context)
        static_cast<CXDISearch *>(context)->RecStatus(reinterpret_cast<const uint8_t *>(answer), uint32_t(code));
}

void CXDISearch::RecStatus(const uint8_t *answer, uint32_t code)
{
    switch (code) {
    case kCalendar: {
        qCDebug(lcDp3Net, "RZT_DVR_CTL_CMD_CALINFO_GET\n");
        std::lock_guard<std::mutex> lock(m_recLock);
        for (size_t i = 0; i < m_monthTable.size(); ++i)
            m_monthTable[i] = int32_t(ReadU32(answer + 4 * i));
        break;
    }
    case kOverlap: {
        qCDebug(lcDp3Net, "RZT_DVR_CTL_CMD_OVERLAPINFO_GET\n");
        std::lock_guard<std::mutex> lock(m_recLock);
        for (size_t i = 0; i < m_overlapTable.size(); ++i)
            m_overlapTable[i] = int32_t(ReadU32(answer + 4 * i));
        break;
    }
    case kDayInfo: {
        qCDebug(lcDp3Net, "RZT_DVR_CTL_CMD_DAYINFO_GET\n");
        std::lock_guard<std::mutex> lock(m_recLock);
        std::memcpy(m_hourTable.data(), answer, kHourTableSize);
        break;
    }
    case kHours24Info: {
        qCDebug(lcDp3Net, "RZT_DVR_CTL_CMD_24HOURINFO_GET\n");
        {
            std::lock_guard<std::mutex> lock(m_recLock);
            std::memcpy(m_minuteTable.data(), answer, kMinuteTableSize);
        }
        qCDebug(lcDp3Net, "RECORD_STATUS_MIN Size = %u", ReadU32(answer));
        break;
    }
    case kV9Range:
        RangeAnswer(answer);
        break;
    case kV9OneMinute:
        TableAnswer<REC_RANGE_1MIN_INFO_EX>(*reinterpret_cast<const CRztSearchCmdManager::RangeRequest *>(answer), 1440,
                                            2, XDI_MSG_RECORD_RANGE + 1);
        break;
    case kV9ThirtyMinutes:
        TableAnswer<REC_RANGE_30MIN_INFO_EX>(*reinterpret_cast<const CRztSearchCmdManager::RangeRequest *>(answer),
                                             1488, 1, XDI_MSG_RECORD_RANGE + 2);
        break;
    case kV9OneDay:
        TableAnswer<REC_RANGE_1DAY_INFO_EX>(*reinterpret_cast<const CRztSearchCmdManager::RangeRequest *>(answer), 186,
                                            1, XDI_MSG_RECORD_RANGE + 3);
        break;
    default:
        break;
    }
}

void CXDISearch::RangeAnswer(const uint8_t *payload)
{
    qCDebug(lcDp3Net, "RZT_DVR_CTL_CMD_V9_REC_RANGE");
    REC_START_END_INFO record;
    const QDateTime local = QDateTime::currentDateTime();
    record.now = QDateTime(local.date(), local.time(), Qt::UTC);
    record.first = calendarTime(payload + 4);
    record.last = calendarTime(payload + 48);
    {
        std::lock_guard<std::mutex> lock(m_dstLock);
        if (m_dstValid && m_dstEnd > record.last.toSecsSinceEpoch())
            m_dstValid = false;
        record.overlap_start = QDateTime::fromSecsSinceEpoch(m_dstStart, Qt::UTC);
        record.overlap_end = QDateTime::fromSecsSinceEpoch(m_dstEnd, Qt::UTC);
    }
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_RECORD_RANGE;
    message.param1 = reinterpret_cast<uint64_t>(&record);
    NotifySearchMessage(message);
}

template<class Record>
void CXDISearch::TableAnswer(const CRztSearchCmdManager::RangeRequest &entry, int width, int vectors, uint32_t message)
{
    // The answer: the request id, then per channel `vectors` runs of `width` i32.
    const uint8_t *values = entry.answer + 4;
    std::vector<int32_t> status(size_t(32) * size_t(width));
    std::vector<int32_t> overlap(vectors > 1 ? size_t(32) * size_t(width) : 0);
    for (int channel = 0; channel < 32; ++channel) {
        const uint8_t *row = values + size_t(4) * size_t(width) * size_t(vectors) * size_t(channel);
        for (int i = 0; i < width; ++i)
            status[size_t(channel * width + i)] = int32_t(ReadU32(row + 4 * i));
        if (vectors > 1) {
            for (int i = 0; i < width; ++i)
                overlap[size_t(channel * width + i)] = int32_t(ReadU32(row + 4 * (width + i)));
        }
    }
    if (vectors > 1) {
        bool valid;
        int64_t windowStart, windowEnd;
        {
            std::lock_guard<std::mutex> lock(m_dstLock);
            valid = m_dstValid;
            windowStart = m_dstStart;
            windowEnd = m_dstEnd;
        }
        if (!valid) {
            std::fill(overlap.begin(), overlap.end(), 0);
        } else {
            // The minutes of the repeated hour within the asked table.
            const int64_t start = int64_t(entry.start);
            const int64_t end = start + int64_t(entry.range) * 3600;
            const int64_t a = windowStart >= start && windowStart < end ? (windowStart - start) / 60 : 0;
            int64_t b;
            if (windowEnd >= start && windowEnd < end)
                b = (windowEnd - start) / 60;
            else if (windowEnd < start)
                b = 0;
            else
                b = a > 0 ? width : 0;
            for (int channel = 0; channel < 32; ++channel) {
                for (int64_t m = std::max<int64_t>(a, 0); m < std::min<int64_t>(b, width); ++m)
                    overlap[size_t(channel * width + m)] = 1;
            }
        }
    }
    std::array<REC_RANGE_CHANNEL_EX, 32> channels;
    for (int channel = 0; channel < 32; ++channel) {
        channels[size_t(channel)].status = status.data() + channel * width;
        channels[size_t(channel)].overlap = vectors > 1 ? overlap.data() + channel * width : nullptr;
        channels[size_t(channel)].items = width;
    }
    Record record;
    record.channels = channels.data();
    record.channel_count = 32;
    record.start_time = entry.start;
    record.count = entry.range;
    _XDINOTIFYMSG notice;
    notice.type = message;
    notice.param1 = reinterpret_cast<uint64_t>(static_cast<REC_RANGE_INFO_EX *>(&record));
    NotifySearchMessage(notice);
}
