/*
 * Puts a simpler, partly blocking interface over the search connection's command manager. Most
 * calls pass straight through; pause, the overlap query and the searches can wait until the answer
 * is in or a time limit ends. Each search stores its parameters in members, converts them to
 * channel masks and recorder types, and goes through WaitForSearch, which clears the old answer,
 * sends and then waits. A wait counts as successful only if the connection is still logged in
 * afterwards. Waits that process events are not nested, because the inner one would consume the
 * outer one's answer.
 */
#include "RztSearchUIThread.h"

#include "DevProto3Log.h"
#include "EventTypeMap.h"

#include <cmath>

using namespace rzt;

namespace {

// Milliseconds, as blockWait takes them; the two limits below are seconds for PollingMsg.
constexpr unsigned long kStopWaitMs = 5000;
constexpr int kOverlapWaitSeconds = 5;
constexpr int kSearchWaitSeconds = 60;

} // namespace

CRztSearchUIThread::CRztSearchUIThread()
    : m_manager(std::make_shared<CRztSearchCmdManager>())
{ }

CRztSearchUIThread::~CRztSearchUIThread()
{
    // The manager is held by a shared pointer, so dropping this reference need not destroy it; the
    // connection is therefore closed explicitly first.
    m_manager->Disconnect(false);
    m_manager.reset();
    qCDebug(lcDp3Net, "~CRztSearchUIThread()");
}

// Channels 0, 3 and 40 give mask 9: 40 is skipped, and a channel listed twice sets the same bit.
// An empty list gives 0.
uint32_t CRztSearchUIThread::ChannelMask(const std::list<int> &channels)
{
    uint32_t mask = 0;
    for (const int channel : channels) {
        // A channel past 31 would otherwise set another channel's bit.
        if (channel >= 0 && channel < 32)
            mask |= 1u << channel;
    }
    return mask;
}

bool CRztSearchUIThread::Connect(const QString &address, int port, const char *user, const char *password,
                                 int loginKind, int webAuthType, unsigned oemCode)
{
    // Set before Connect, so the code is in place when the login begins.
    m_manager->SetOemCode(oemCode);
    return m_manager->Connect(address, port, user, password, loginKind, webAuthType);
}

bool CRztSearchUIThread::Disconnect()
{
    m_manager->Disconnect(false);
    return true;
}

bool CRztSearchUIThread::SetStreamMode(int mask)
{
    m_manager->SetStreamMode(mask);
    return true;
}

// Returns true whatever becomes of the command, so the result does not tell whether playback
// started. The overlap id is remembered, as in the other calls that take one.
bool CRztSearchUIThread::StartPlaybackCmd(const _DATETIME_PARAM *time, int overlapId)
{
    m_lastOverlapId = overlapId;
    m_manager->StartPlaybackCmd(time, overlapId);
    return true;
}

bool CRztSearchUIThread::PreviewCmd(const _DATETIME_PARAM *time, int overlapId)
{
    m_lastOverlapId = overlapId;
    m_manager->PreviewCmd(time, overlapId);
    return true;
}

// Waits for the recorder to stop just for the two pause codes; any other code returns true as soon
// as it has been handed over.
bool CRztSearchUIThread::PlaybackCtrlCmd(uint32_t code)
{
    m_manager->PlaybackCtrlCmd(code);
    if (code != kPbPause && code != kPbPauseZovivevo)
        return true;
    return WaitForStop();
}

// Here the caller decides about the wait, whatever the code is. Without it the result is true at
// once.
bool CRztSearchUIThread::PlaybackCtrlPause(uint32_t code, bool wait)
{
    m_manager->PlaybackCtrlCmd(code);
    return wait ? WaitForStop() : true;
}

bool CRztSearchUIThread::WaitForStop()
{
    // Without a login no answer can come, so this returns at once instead of holding the caller
    // for five seconds.
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    // The failure path wakes the wait too: a lost connection is no answer.
    return m_manager->blockWait(kStopWaitMs) && m_manager->GetState() == CRztConnection::kLoggedIn;
}

bool CRztSearchUIThread::FastForward()
{
    const int speed = int(std::trunc(m_manager->Speed()));
    if (m_manager->IsV9()) {
        const bool sync = m_manager->Capabilities().syncPlayback;
        // Speed 2 is enough with synchronous playback, otherwise 3 is needed; below that nothing
        // is sent, yet the result is true. The value sent is one above the speed, so 4 goes out as
        // 5.
        if (speed >= (sync ? 2 : 3))
            m_manager->V9PlaybackSpeedCtrlCmd(kV9Forward, speed + 1);
        return true;
    }
    // Sends one step fewer than the speed: three for speed 4, none for speed 1.
    for (int step = 1; step < speed; ++step)
        m_manager->PlaybackCtrlCmd(kFastForwardStep);
    return true;
}

// Without V9 a single rewind command goes out and the speed plays no part.
bool CRztSearchUIThread::FastRew()
{
    const int speed = int(std::trunc(m_manager->Speed()));
    if (!m_manager->IsV9()) {
        m_manager->PlaybackCtrlCmd(kFastRewind);
        return true;
    }
    // Speeds 1 to 5 are sent as 3, 4, 5, 6 and 6. A speed outside that range skips the table and
    // is sent as it is, which also keeps the index within bounds.
    static const int kBySpeed[6] = {0, 3, 4, 5, 6, 6};
    m_manager->V9PlaybackSpeedCtrlCmd(kV9Backward, speed >= 1 && speed <= 5 ? kBySpeed[speed] : speed);
    return true;
}

// The value is remembered as the overlap id even when the call then fails for want of a login.
// True means the request was passed on; the manager may still turn it down, for instance while an
// earlier calendar answer is due. The hour and minute variants work the same way.
bool CRztSearchUIThread::GetRecStatusDayHourInfo(const _DATETIME_PARAM *time, bool flag, int value)
{
    m_lastOverlapId = value;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    m_manager->GetRecStatusDayHourInfo(time, flag, value);
    return true;
}

bool CRztSearchUIThread::GetRecStatusHourInfo(const _DATETIME_PARAM *time, int overlapId)
{
    m_lastOverlapId = overlapId;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    m_manager->GetRecStatusHourInfo(time, overlapId);
    return true;
}

bool CRztSearchUIThread::GetRecStatusMinInfo(const _DATETIME_PARAM *time, int overlapId)
{
    m_lastOverlapId = overlapId;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    m_manager->GetRecStatusMinInfo(time, overlapId);
    return true;
}

// Neither checks the login nor reports the manager's refusal, unlike the three table requests
// below, which return the manager's own result.
bool CRztSearchUIThread::ReqRecStartEndInfo()
{
    m_manager->reqRecStartEndInfo();
    return true;
}

bool CRztSearchUIThread::ReqRec1MinInfo(const _DATETIME_PARAM *time, int range)
{
    return m_manager->reqRec1MinInfo(time, range);
}

bool CRztSearchUIThread::ReqRec30MinInfo(const _DATETIME_PARAM *time, int range)
{
    return m_manager->reqRec30MinInfo(time, range);
}

bool CRztSearchUIThread::ReqRec1DayInfo(const _DATETIME_PARAM *time, int range)
{
    return m_manager->reqRec1DayInfo(time, range);
}

// With `wait` this blocks for up to five seconds until the overlap answer has been delivered;
// without it, it returns true right after the request. The data itself reaches the program through
// the record callback, not through this result.
bool CRztSearchUIThread::GetOverlapResult(const _DATETIME_PARAM *time, bool wait)
{
    // As for the searches: inside another wait this one would take the outer wait's answer.
    if (wait && m_manager->IsPolling())
        return false;
    // Cleared before sending: done afterwards, it could wipe out an answer that has already
    // arrived, and the wait would run to its limit.
    m_manager->ClearAnswer();
    m_manager->GetOverlapResult(time);
    if (!wait)
        return true;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    // As for the searches: the failure path wakes the wait too.
    return m_manager->PollingMsg(kOverlapWaitSeconds) && m_manager->GetState() == CRztConnection::kLoggedIn;
}

bool CRztSearchUIThread::GetExportSize(const _DATETIME_PARAM *start, const _DATETIME_PARAM *end, int channelMask,
                                       int overlapId)
{
    m_lastOverlapId = overlapId;
    // The mask is passed on uncut; the manager reduces it to the permitted channels. The size
    // arrives later by notification.
    m_manager->GetExportSize(start, end, channelMask, overlapId);
    return true;
}

bool CRztSearchUIThread::GetThumbnail(int channel, const QDateTime &time, unsigned long long tag, int count)
{
    return m_manager->GetThumbnail(channel, time, tag, count);
}

// --- searches ------------------------------------------------------------------------------

void CRztSearchUIThread::SetEventInfo(const std::list<int> *channels, const std::list<int> *types, unsigned startIndex,
                                      unsigned endIndex, const QDateTime &start, const QDateTime &end, int overlapId)
{
    // The lists are copied, so the caller's may go away while the search waits. A null pointer
    // counts as an empty list, which later gives an empty mask.
    m_channels = channels ? *channels : std::list<int>();
    m_eventTypes = types ? *types : std::list<int>();
    m_startIndex = startIndex;
    m_endIndex = endIndex;
    m_startTime = start;
    m_endTime = end;
    m_lastOverlapId = overlapId;
}

// The POS counterpart of SetEventInfo. It leaves m_eventTypes as the last event search set it,
// since a POS request carries no types.
void CRztSearchUIThread::SetPosEventInfo(const std::list<int> *channels, unsigned startIndex, unsigned endIndex,
                                         const QDateTime &start, const QDateTime &end, int overlapId,
                                         const QString &filter, int pageSize)
{
    m_channels = channels ? *channels : std::list<int>();
    m_startIndex = startIndex;
    m_endIndex = endIndex;
    m_startTime = start;
    m_endTime = end;
    m_lastOverlapId = overlapId;
    m_posFilter = filter;
    m_posPageSize = pageSize;
}

// Combines the recorder's bits for the chosen types; with no types the mask is 0.
uint32_t CRztSearchUIThread::EventTypeMask() const
{
    uint32_t mask = 0;
    for (const int type : m_eventTypes)
        mask |= Doroze2RztEventType(unsigned(type));
    return mask;
}

// Translates one for one, keeping order and duplicates, because the VA request carries a list of
// types and not a mask.
std::list<int> CRztSearchUIThread::VaTypes() const
{
    std::list<int> types;
    for (const int type : m_eventTypes)
        types.push_back(Doroze2RztVAEventType(unsigned(type)));
    return types;
}

// The common course of all six searches. `send` issues the request and runs before this returns,
// so the callers' lambdas may refer to their local times. `data` marks a request for hits as
// opposed to a count. False covers a nested call, a failed send, a lost connection and the
// 60-second limit alike.
bool CRztSearchUIThread::WaitForSearch(Search search, bool data, const std::function<bool()> &send)
{
    // A search started from the events an outer wait processes would take that wait's answer.
    if (m_manager->IsPolling())
        return false;
    m_manager->ClearAnswer();
    const bool sent = send();
    if (m_manager->GetState() != CRztConnection::kLoggedIn || !sent)
        return false;
    // A count answer can bring the first hits along, so a data search may find its page already
    // there. Waiting then would be for an answer that has nothing left to bring.
    if (data && m_manager->TakePrefetch(search))
        return true;
    if (!m_manager->PollingMsg(kSearchWaitSeconds))
        return false;
    // The failure path wakes the wait too: a lost connection is no answer.
    return m_manager->GetState() == CRztConnection::kLoggedIn;
}

// Asks for the number of matching events and waits for it. `count` is written on success and keeps
// its old value otherwise, so callers must look at the result first.
bool CRztSearchUIThread::GetEventCount(const std::list<int> *channels, const std::list<int> *types,
                                       const QDateTime &start, const QDateTime &end, bool startDst, bool endDst,
                                       int &count, int overlapId)
{
    qCDebug(lcDp3Net).noquote() << "event search" << start.toString(Qt::ISODate) << end.toString(Qt::ISODate);
    // A count has no window, hence the zero indices. The parameters are stored before
    // WaitForSearch can refuse, so even a refused search replaces those of the one before.
    SetEventInfo(channels, types, 0, 0, start, end, overlapId);
    const _DATETIME_PARAM from = DateTimeParam(m_startTime);
    const _DATETIME_PARAM to = DateTimeParam(m_endTime);
    if (!WaitForSearch(Search::Event, false, [&] {
            return m_manager->GetEventCount(ChannelMask(m_channels), EventTypeMask(), &from, &to, startDst, endDst,
                                            m_lastOverlapId);
        }))
        return false;
    count = int(m_manager->HitCount(Search::Event));
    return true;
}

// Fetches the hits between the two indices. The result says that they have arrived, not what they
// are: they stay with the manager.
bool CRztSearchUIThread::GetEvents(const std::list<int> *channels, const std::list<int> *types, unsigned startIndex,
                                   unsigned endIndex, const QDateTime &start, const QDateTime &end, bool startDst,
                                   bool endDst, int overlapId)
{
    SetEventInfo(channels, types, startIndex, endIndex, start, end, overlapId);
    const _DATETIME_PARAM from = DateTimeParam(m_startTime);
    const _DATETIME_PARAM to = DateTimeParam(m_endTime);
    return WaitForSearch(Search::Event, true, [&] {
        return m_manager->GetEventData(ChannelMask(m_channels), EventTypeMask(), m_startIndex, m_endIndex, &from, &to,
                                       startDst, endDst, m_lastOverlapId);
    });
}

// Runs like GetEventCount but sends the translated type list, and reads the counter kept for VA
// events, separate from those of the other searches.
bool CRztSearchUIThread::GetVAEventCount(const std::list<int> *channels, const std::list<int> *types,
                                         const QDateTime &start, const QDateTime &end, bool startDst, bool endDst,
                                         int &count, int overlapId)
{
    qCDebug(lcDp3Net).noquote() << "VA event search" << start.toString(Qt::ISODate) << end.toString(Qt::ISODate);
    SetEventInfo(channels, types, 0, 0, start, end, overlapId);
    const _DATETIME_PARAM from = DateTimeParam(m_startTime);
    const _DATETIME_PARAM to = DateTimeParam(m_endTime);
    if (!WaitForSearch(Search::VaEvent, false, [&] {
            return m_manager->GetVAEventCount(ChannelMask(m_channels), VaTypes(), &from, &to, startDst, endDst,
                                              m_lastOverlapId);
        }))
        return false;
    count = int(m_manager->HitCount(Search::VaEvent));
    return true;
}

bool CRztSearchUIThread::GetVAEvents(const std::list<int> *channels, const std::list<int> *types, unsigned startIndex,
                                     unsigned endIndex, const QDateTime &start, const QDateTime &end, bool startDst,
                                     bool endDst, int overlapId)
{
    SetEventInfo(channels, types, startIndex, endIndex, start, end, overlapId);
    const _DATETIME_PARAM from = DateTimeParam(m_startTime);
    const _DATETIME_PARAM to = DateTimeParam(m_endTime);
    return WaitForSearch(Search::VaEvent, true, [&] {
        // The window and overlap id come from the members just set, while the daylight-saving
        // flags are not stored and pass directly from the arguments.
        return m_manager->GetVAEventData(ChannelMask(m_channels), VaTypes(), m_startIndex, m_endIndex, &from, &to,
                                         startDst, endDst, m_lastOverlapId);
    });
}

// The filter travels as text to the manager, and the page size goes along although this asks for a
// count. `count` again changes on success alone.
bool CRztSearchUIThread::GetPosEventCount(const std::list<int> *channels, const QDateTime &start, const QDateTime &end,
                                          bool startDst, bool endDst, int overlapId, const QString &filter,
                                          int pageSize, int &count)
{
    SetPosEventInfo(channels, 0, 0, start, end, overlapId, filter, pageSize);
    const _DATETIME_PARAM from = DateTimeParam(m_startTime);
    const _DATETIME_PARAM to = DateTimeParam(m_endTime);
    if (!WaitForSearch(Search::Pos, false, [&] {
            return m_manager->GetPosEventCount(ChannelMask(m_channels), &from, &to, startDst, endDst, m_lastOverlapId,
                                               m_posFilter, m_posPageSize);
        }))
        return false;
    count = int(m_manager->HitCount(Search::Pos));
    return true;
}

// Takes both an index window and a page size and passes both on. A POS request on the wire has
// just a start index and a page size.
bool CRztSearchUIThread::GetPosEvents(const std::list<int> *channels, unsigned startIndex, unsigned endIndex,
                                      const QDateTime &start, const QDateTime &end, bool startDst, bool endDst,
                                      int overlapId, const QString &filter, int pageSize)
{
    SetPosEventInfo(channels, startIndex, endIndex, start, end, overlapId, filter, pageSize);
    const _DATETIME_PARAM from = DateTimeParam(m_startTime);
    const _DATETIME_PARAM to = DateTimeParam(m_endTime);
    return WaitForSearch(Search::Pos, true, [&] {
        return m_manager->GetPosEventData(ChannelMask(m_channels), m_startIndex, m_endIndex, &from, &to, startDst,
                                          endDst, m_lastOverlapId, m_posFilter, m_posPageSize);
    });
}
