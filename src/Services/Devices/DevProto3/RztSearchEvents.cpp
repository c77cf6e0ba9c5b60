// The search connection's event, VA-event and POS searches: count and data requests, the
// prefetch a count arms, and the answers kept as hit lists for the search object.
#include "RztSearchCmdManager.h"

#include "DevProto3Log.h"

#include <cstring>

using namespace rzt;

namespace {

// Copies both times by value, so a caller must have checked the pointers for null before
// dereferencing them. A count leaves both indices at 0, and the POS data request passes only the
// start.
HitQuery queryOf(unsigned channelMask, const _DATETIME_PARAM &start, const _DATETIME_PARAM &end, bool startDst,
                 bool endDst, int overlapId, bool count, unsigned startIndex = 0, unsigned endIndex = 0)
{
    HitQuery query;
    query.channelMask = channelMask;
    query.start = start;
    query.end = end;
    query.startDst = startDst;
    query.endDst = endDst;
    query.overlapId = overlapId;
    query.count = count;
    query.startIndex = startIndex;
    query.endIndex = endIndex;
    return query;
}

} // namespace

// Any value other than Event or VaEvent selects the POS state. The reference is to the live
// member, so its answer and hits may be touched only under m_hitLock; count and the two flags are
// atomic and need no lock.
CRztSearchCmdManager::HitState &CRztSearchCmdManager::StateOf(Search search)
{
    return search == Search::Event ? m_events : search == Search::VaEvent ? m_vaEvents : m_pos;
}

const CRztSearchCmdManager::HitState &CRztSearchCmdManager::StateOf(Search search) const
{
    return search == Search::Event ? m_events : search == Search::VaEvent ? m_vaEvents : m_pos;
}

// Read without the lock, so it can already belong to a newer answer than a list copied by Hits
// just before.
uint32_t CRztSearchCmdManager::HitCount(Search search) const
{
    return StateOf(search).count;
}

// The returned copy is made while the lock is still held, so the network thread can replace the
// list without disturbing a caller that is reading its own.
HitList CRztSearchCmdManager::Hits(Search search) const
{
    std::lock_guard<std::mutex> lock(m_hitLock);
    return StateOf(search).hits;
}

// Reading and clearing are one atomic step, so two callers cannot both get true. SendSearch only
// looks at the flag: until it is taken here, further data requests of that search are also served
// from the kept hits.
bool CRztSearchCmdManager::TakePrefetch(Search search)
{
    return StateOf(search).prefetch.exchange(false);
}

// With `whole` false the counts and hit lists stay readable and only request flags are dropped;
// with `whole` true the kept results go as well.
void CRztSearchCmdManager::ClearSearches(bool whole)
{
    m_events.prefetch = m_vaEvents.prefetch = m_pos.prefetch = false;
    m_events.countMode = m_pos.countMode = false;
    if (!whole)
        return;
    m_vaEvents.countMode = false;
    m_events.count = m_vaEvents.count = m_pos.count = 0;
    std::lock_guard<std::mutex> lock(m_hitLock);
    for (HitState *state : {&m_events, &m_vaEvents, &m_pos}) {
        state->answer[0] = state->answer[1] = 0;
        state->hits = HitList();
    }
}

// The prefetch is armed when the count is sent, not when its answer arrives, so a data request
// belongs after the count has been answered.
bool CRztSearchCmdManager::SendSearch(Search search, bool count, const QByteArray &request)
{
    HitState &state = StateOf(search);
    if (count) {
        // Set before sending, because the answer is parsed on the network thread and response_hits
        // reads this flag to choose the layout.
        state.countMode = true;
        state.prefetch = true;
    } else {
        state.countMode = false;
        if (state.prefetch) {
            // The count answer brought this page: the caller reads it without a request.
            SetAnswered();
            return true;
        }
    }
    return async_request_command(request);
}

bool CRztSearchCmdManager::GetEventCount(unsigned channelMask, unsigned typeMask, const _DATETIME_PARAM *start,
                                         const _DATETIME_PARAM *end, bool startDst, bool endDst, int overlapId)
{
    if (!Ready() || !start || !end)
        return Refuse();
    const HitQuery query = queryOf(channelMask, *start, *end, startDst, endDst, overlapId, true);
    return SendSearch(Search::Event, true, EventSearchRequest(query, typeMask));
}

// While a prefetch is armed the request is built but not sent, so the indices have no effect and
// the caller gets the page the count brought.
bool CRztSearchCmdManager::GetEventData(unsigned channelMask, unsigned typeMask, unsigned startIndex, unsigned endIndex,
                                        const _DATETIME_PARAM *start, const _DATETIME_PARAM *end, bool startDst,
                                        bool endDst, int overlapId)
{
    if (!Ready() || !start || !end)
        return Refuse();
    const HitQuery query = queryOf(channelMask, *start, *end, startDst, endDst, overlapId, false, startIndex, endIndex);
    return SendSearch(Search::Event, false, EventSearchRequest(query, typeMask));
}

bool CRztSearchCmdManager::GetVAEventCount(unsigned channelMask, const std::list<int> &types,
                                           const _DATETIME_PARAM *start, const _DATETIME_PARAM *end, bool startDst,
                                           bool endDst, int overlapId)
{
    if (!Ready() || !start || !end)
        return Refuse();
    const HitQuery query = queryOf(channelMask, *start, *end, startDst, endDst, overlapId, true);
    return SendSearch(Search::VaEvent, true, VaEventSearchRequest(query, types));
}

bool CRztSearchCmdManager::GetVAEventData(unsigned channelMask, const std::list<int> &types, unsigned startIndex,
                                          unsigned endIndex, const _DATETIME_PARAM *start, const _DATETIME_PARAM *end,
                                          bool startDst, bool endDst, int overlapId)
{
    if (!Ready() || !start || !end)
        return Refuse();
    const HitQuery query = queryOf(channelMask, *start, *end, startDst, endDst, overlapId, false, startIndex, endIndex);
    return SendSearch(Search::VaEvent, false, VaEventSearchRequest(query, types));
}

bool CRztSearchCmdManager::GetPosEventCount(unsigned channelMask, const _DATETIME_PARAM *start,
                                            const _DATETIME_PARAM *end, bool startDst, bool endDst, int overlapId,
                                            const QString &filter, int pageSize)
{
    Q_UNUSED(pageSize); // a count always asks the first 30 hits
    PosFilter parsed;
    if (!Ready() || !start || !end)
        return Refuse();
    // Parsed before SendSearch, so a refused keyword neither arms a prefetch nor changes the count
    // mode.
    if (!ParsePosFilter(filter, parsed)) {
        qCWarning(lcDp3Net).noquote() << Name() << "POS keyword longer than 255 bytes; not searched";
        return Refuse();
    }
    const HitQuery query = queryOf(channelMask, *start, *end, startDst, endDst, overlapId, true);
    return SendSearch(Search::Pos, true, PosSearchRequest(query, parsed, pageSize));
}

bool CRztSearchCmdManager::GetPosEventData(unsigned channelMask, unsigned startIndex, unsigned endIndex,
                                           const _DATETIME_PARAM *start, const _DATETIME_PARAM *end, bool startDst,
                                           bool endDst, int overlapId, const QString &filter, int pageSize)
{
    Q_UNUSED(endIndex); // the recorder takes the start and the page size
    PosFilter parsed;
    if (!Ready() || !start || !end)
        return Refuse();
    if (!ParsePosFilter(filter, parsed)) {
        qCWarning(lcDp3Net).noquote() << Name() << "POS keyword longer than 255 bytes; not searched";
        return Refuse();
    }
    // The end index stays 0 in the query.
    const HitQuery query = queryOf(channelMask, *start, *end, startDst, endDst, overlapId, false, startIndex);
    return SendSearch(Search::Pos, false, PosSearchRequest(query, parsed, pageSize));
}

size_t CRztSearchCmdManager::response_event_count(const uint8_t *packet, size_t available)
{
    const size_t used = ControlLength(84, available);
    if (used == 0 || used == kTooLarge)
        return used;
    {
        std::lock_guard<std::mutex> lock(m_hitLock);
        m_events.answer[0] = ReadU32(packet + 76);
        m_events.answer[1] = ReadU32(packet + 80);
    }
    m_events.count = ReadU32(packet + 80);
    // Signalled after the count is stored, since a waiting caller may read HitCount as soon as it
    // wakes.
    SetAnswered();
    return used;
}

// Returns the bytes consumed, 0 while the answer is still incomplete, or kTooLarge. Nothing is
// stored before the whole answer is there, so a later scan can start again from the same header.
size_t CRztSearchCmdManager::response_hits(uint32_t code, const uint8_t *packet, size_t available)
{
    // Every code other than the first two is treated as POS.
    const Search search = code == kEventSearchData ? Search::Event
        : code == kVaEventSearchData               ? Search::VaEvent
                                                   : Search::Pos;
    HitState &state = StateOf(search);
    // Event and VA answers carry two 4-byte values, at 76 and 80, with records from 84; a POS
    // answer has only the one at 76, so its records begin at 80.
    const size_t head = search == Search::Pos ? 80 : 84;
    if (available < head)
        return 0;
    // Read once, so the layout and the count update below agree even if a caller changes the flag
    // meanwhile.
    const bool countMode = state.countMode;
    const HitAnswer layout = HitAnswerLayout(code, packet, countMode);
    if (layout.announced == 0) {
        {
            std::lock_guard<std::mutex> lock(m_hitLock);
            state.answer[0] = search == Search::Pos ? 0 : ReadU32(packet + 76);
            state.answer[1] = 0;
            // Only the number is reset and the old record bytes remain, so readers must go by
            // hits.count. An armed prefetch stays armed, and the next data request is then served
            // with zero hits.
            state.hits.count = 0;
        }
        state.count = 0;
        state.countMode = false;
        SetAnswered();
        return head;
    }
    // Checked before waiting for more data; otherwise an oversized announced length would keep the
    // scan waiting for bytes it will not accept.
    if (layout.length > kMaxControlAnswer)
        return kTooLarge;
    if (available < layout.length)
        return 0;
    // Page answers with hits leave the total alone: if a count announces 95 and a page holds 30,
    // HitCount stays 95 while Hits gives 30.
    if (countMode) {
        state.count = layout.announced;
        if (search == Search::Event)
            qCDebug(lcDp3Net, "Event Count = %u", layout.announced);
        else if (search == Search::Pos)
            qCDebug(lcDp3Net, "Pos Event Count = %u", layout.announced);
    }
    // Filled outside the lock so that copying the records does not hold up readers; under it the
    // list is only moved. For an event answer of 1284 bytes, 1200 bytes of records are kept.
    HitList hits;
    hits.count = layout.hits;
    hits.records.assign(packet + head, packet + layout.length);
    {
        std::lock_guard<std::mutex> lock(m_hitLock);
        state.answer[0] = search == Search::Pos ? layout.hits : ReadU32(packet + 76);
        state.answer[1] = layout.hits;
        state.hits = std::move(hits);
    }
    // Cleared before the signal: a woken caller may send its next count at once, and clearing
    // afterwards would wipe the mode that request had just set.
    state.countMode = false;
    SetAnswered();
    return size_t(layout.length);
}
