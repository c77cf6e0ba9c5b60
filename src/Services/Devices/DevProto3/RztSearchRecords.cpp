// The search connection's record-information requests and answers: calendar, day, 24 hours,
// overlapped sections, the V9 range and tables, and the export size.
#include "RztSearchCmdManager.h"

#include "DevProto3Log.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

using namespace rzt;

namespace {

// Sets `flag` and answers true when it was clear: one request of a kind at a time.
bool takeSlot(std::atomic<bool> &flag)
{
    // Test and set are one atomic step, so of two threads asking together exactly one gets true.
    // The answer handler clears the flag again.
    bool expected = false;
    return flag.compare_exchange_strong(expected, true);
}

// Reads the recorder's wall clock as if it were UTC, so the computer's time zone and daylight
// saving do not shift it: 1 January 1970, 01:30 gives 5400. An invalid date gives 0.
uint64_t wallSeconds(const _DATETIME_PARAM &time, int hour, int minute)
{
    const QDateTime start(QDate(time.year, time.month, time.day), QTime(hour, minute), Qt::UTC);
    return start.isValid() ? uint64_t(start.toSecsSinceEpoch()) : 0;
}

} // namespace

// The readiness check comes before the slot is taken, so a refused call does not leave the slot
// occupied. A calendar request still under way gives plain false without going through Refuse().
// The same order holds in the other requests that use a slot.
bool CRztSearchCmdManager::GetRecStatusDayHourInfo(const _DATETIME_PARAM *time, bool flag, int value)
{
    if (!Ready() || !time)
        return Refuse();
    if (!takeSlot(m_calendarPending))
        return false;
    // `value` is sent twice, as the first two fields, ahead of the packed time and the flag.
    return async_request_command(
        ControlRequest(kCalendar, {uint32_t(value), uint32_t(value), PackTime(*time), flag ? 1u : 0u}));
}

bool CRztSearchCmdManager::GetRecStatusHourInfo(const _DATETIME_PARAM *time, int overlapId)
{
    if (!Ready() || !time)
        return Refuse();
    if (!takeSlot(m_dayPending))
        return false;
    return async_request_command(ControlRequest(kDayInfo, {uint32_t(overlapId), uint32_t(overlapId), PackTime(*time)}));
}

bool CRztSearchCmdManager::GetRecStatusMinInfo(const _DATETIME_PARAM *time, int overlapId)
{
    if (!Ready() || !time)
        return Refuse();
    if (!takeSlot(m_hoursPending))
        return false;
    return async_request_command(
        ControlRequest(kHours24Info, {uint32_t(overlapId), uint32_t(overlapId), PackTime(*time)}));
}

bool CRztSearchCmdManager::GetOverlapResult(const _DATETIME_PARAM *time)
{
    if (!Ready() || !time)
        return Refuse();
    if (!takeSlot(m_overlapPending))
        return false;
    return async_request_command(ControlRequest(kOverlap, {0, 0, PackTime(*time)}));
}

// One counter serves every kind of V9 request, so an id is not shared between kinds and
// response_table can find its entry by id alone. `latest` remembers the newest id of the caller's
// kind, by which older answers are recognised.
int32_t CRztSearchCmdManager::NextRequestId(std::atomic<int32_t> &latest)
{
    const int32_t id = ++m_requestId;
    latest = id;
    return id;
}

bool CRztSearchCmdManager::reqRecStartEndInfo()
{
    if (!Ready())
        return Refuse();
    if (!takeSlot(m_rangePending))
        return false;
    return async_request_command(ControlRequest(kV9Range, {uint32_t(NextRequestId(m_latestRange))}));
}

// Sends a V9 table request and records it in m_ranges, so that the answer, which is matched by its
// id, can be handed on with the start and range it was asked for. There is no slot here: several
// requests may be under way, and the newest of a kind wins.
bool CRztSearchCmdManager::SendTable(uint32_t code, std::initializer_list<int32_t> fields, const _DATETIME_PARAM &time,
                                     int range, uint64_t start)
{
    std::atomic<int32_t> &latest = code == kV9OneMinute ? m_latestOneMinute
        : code == kV9ThirtyMinutes                      ? m_latestThirtyMinutes
                                                        : m_latestOneDay;
    Q_UNUSED(time);
    const int32_t id = NextRequestId(latest);
    QByteArray request = ControlRequest(code, {uint32_t(id)});
    // The id takes the word at 16, so the date fields start at 20 and the range follows the last
    // of them: at 40 for the one-minute table with five fields, at 32 for the day table with
    // three.
    int offset = 20;
    for (const int32_t value : fields) {
        WriteU32(request, offset, uint32_t(value));
        offset += 4;
    }
    WriteU32(request, offset, uint32_t(range));
    {
        // The entry goes in before the request is sent, otherwise a quick answer would find no
        // entry and be dropped. The lock is released before sending.
        std::lock_guard<std::mutex> lock(m_rangeLock);
        m_ranges.push_back({id, start, range, nullptr});
    }
    return async_request_command(request);
}

bool CRztSearchCmdManager::reqRec1MinInfo(const _DATETIME_PARAM *time, int range)
{
    if (!Ready() || !time)
        return Refuse();
    // With no permitted channel the one-minute table is not requested at all.
    if (m_permitted == 0)
        return false;
    return SendTable(kV9OneMinute, {time->year, time->month, time->day, time->hour, time->minute}, *time, range,
                     wallSeconds(*time, time->hour, time->minute));
}

bool CRztSearchCmdManager::reqRec30MinInfo(const _DATETIME_PARAM *time, int range)
{
    if (!Ready() || !time)
        return Refuse();
    // The minute is neither sent nor counted in the start: a time of 14:45 asks from 14:00.
    return SendTable(kV9ThirtyMinutes, {time->year, time->month, time->day, time->hour}, *time, range,
                     wallSeconds(*time, time->hour, 0));
}

bool CRztSearchCmdManager::reqRec1DayInfo(const _DATETIME_PARAM *time, int range)
{
    if (!Ready() || !time)
        return Refuse();
    qCDebug(lcDp3Net, "reqRec1DayInfo : %d.%d.%d range : %d", time->year, time->month, time->day, range);
    return SendTable(kV9OneDay, {time->year, time->month, time->day}, *time, range, wallSeconds(*time, 0, 0));
}

bool CRztSearchCmdManager::GetExportSize(const _DATETIME_PARAM *start, const _DATETIME_PARAM *end, int channelMask,
                                         int overlapId)
{
    if (!Ready() || !start || !end)
        return Refuse();
    // The mask is cut down to the permitted channels, so a caller may pass more than the login
    // allows. The two times follow the fields as byte times at 24 and 36, not in the packed form
    // of the other requests.
    QByteArray request = ControlRequest(kExportSize, {uint32_t(overlapId), uint32_t(channelMask) & m_permitted});
    WriteByteTime(reinterpret_cast<uint8_t *>(request.data()) + 24, *start);
    WriteByteTime(reinterpret_cast<uint8_t *>(request.data()) + 36, *end);
    return async_request_command(request);
}

// Handles one record answer and returns the bytes it used. The word at 28 is read before the
// length is checked, so a calendar packet must arrive with at least 32 readable bytes.
size_t CRztSearchCmdManager::response_record(uint32_t code, const uint8_t *packet, size_t available)
{
    // A calendar with a value at 28 carries no days: the header alone.
    const bool emptyCalendar = code == kCalendar && ReadU32(packet + 28) != 0;
    const size_t used = ControlLength(emptyCalendar ? kHeaderSize : RecordAnswerSize(code), available);
    // Both special results go back to the caller before any payload is read.
    if (used == 0 || used == kTooLarge)
        return used;
    const uint8_t *payload = packet + kHeaderSize;
    // The callback gets a pointer into the packet itself, passed as an integer, so it must copy
    // whatever it wants to keep. The inner lambda captures by reference, so Deliver has to run it
    // before returning.
    const auto deliver = [this, code](const void *data) {
        const RecStatusCallback callback = m_recStatusCallback;
        if (callback)
            Deliver([&] { callback(reinterpret_cast<unsigned long long>(data), code, m_callbackContext); });
    };
    switch (code) {
    case kCalendar:
        if (emptyCalendar) {
            // Nothing to deliver, but the next calendar request must not stay refused.
            m_calendarPending = false;
            break;
        }
        deliver(payload);
        Notify(55, 2);
        // Cleared after the delivery, so a calendar request made from inside the callback is still
        // refused.
        m_calendarPending = false;
        break;
    case kDayInfo:
        deliver(payload);
        break;
    case kHours24Info:
        deliver(payload);
        Notify(55, 3);
        // The 24-hour answer frees the day slot along with its own.
        m_dayPending = m_hoursPending = false;
        break;
    case kOverlap:
        deliver(payload);
        m_overlapPending = false;
        // Set after the delivery, so a caller polling for the overlap answer goes on with the data
        // already handed over.
        SetAnswered();
        break;
    case kV9Range:
        // An answer with an older id is neither delivered nor allowed to free the slot, which
        // stays with the newest request.
        if (int32_t(ReadU32(payload)) == m_latestRange) {
            deliver(payload);
            m_rangePending = false;
        }
        break;
    case kV9OneMinute:
    case kV9ThirtyMinutes:
    case kV9OneDay:
        response_table(code, payload);
        break;
    case kExportSize:
        // Notify receives the address of the member, so the receiver must read the size during the
        // call; it returns to 0 right after.
        m_exportBytes = ExportSizeBytes(ReadU32(payload), int32_t(ReadU32(payload + 4)));
        Notify(73, reinterpret_cast<uint64_t>(&m_exportBytes));
        m_exportBytes = 0;
        break;
    default:
        break;
    }
    return used;
}

// Pairs a V9 table with the request that asked for it; an answer whose id is unknown is dropped.
// With day requests 7 and 8 under way, answer 7 removes its entry but is not delivered, and answer
// 8 is.
void CRztSearchCmdManager::response_table(uint32_t code, const uint8_t *payload)
{
    const int32_t id = int32_t(ReadU32(payload));
    const int32_t latest = code == kV9OneMinute ? m_latestOneMinute
        : code == kV9ThirtyMinutes              ? m_latestThirtyMinutes
                                                : m_latestOneDay;
    RangeRequest entry;
    {
        std::lock_guard<std::mutex> lock(m_rangeLock);
        auto found = m_ranges.begin();
        while (found != m_ranges.end() && found->id != id)
            ++found;
        if (found == m_ranges.end())
            return;
        // Copied out because erasing destroys the element. The lock ends with this block, so the
        // callback may request another table, which takes the same lock.
        entry = *found;
        m_ranges.erase(found);
    }
    // An answer to an older request of the same kind is dropped.
    if (id != latest)
        return;
    if (code == kV9OneDay && lcDp3Net().isDebugEnabled()) {
        qCDebug(lcDp3Net, "recv calendar data");
        for (int channel = 0; channel < 32; ++channel) {
            QString values;
            // Values lie channel by channel after the id word, 186 days each: channel 2, day 5 is
            // at 4 + 4 * (372 + 5) = 1512.
            for (int day = 0; day < 186; ++day)
                values += QString::number(int32_t(ReadU32(payload + 4 + 4 * (186 * channel + day)))) + ", ";
            qCDebug(lcDp3Net).noquote() << "channel : " << channel << "---" << values;
        }
    }
    // `answer` points into the received packet and `entry` is a local, so both are good just for
    // the length of the callback.
    entry.answer = payload;
    const RecStatusCallback callback = m_recStatusCallback;
    if (callback)
        Deliver([&] { callback(reinterpret_cast<unsigned long long>(&entry), code, m_callbackContext); });
}
