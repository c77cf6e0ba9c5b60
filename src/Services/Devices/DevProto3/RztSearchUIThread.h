#pragma once

// One recorder's search session: owns the search connection, forwards the search object's
// playback and record-information requests, builds masks from channel lists, turns the stored
// speed into fast-forward and fast-rewind requests, and blocks the caller where it needs the
// answer (stops, overlapped sections, event, VA-event and POS searches).
#include "RztSearchCmdManager.h"

#include <QDateTime>

#include <functional>
#include <list>
#include <memory>

class CRztSearchUIThread
{
public:
    CRztSearchUIThread();
    virtual ~CRztSearchUIThread();

    CRztSearchUIThread(const CRztSearchUIThread &) = delete;
    CRztSearchUIThread &operator=(const CRztSearchUIThread &) = delete;

    const std::shared_ptr<CRztSearchCmdManager> &Manager() const { return m_manager; }

    bool Connect(const QString &address, int port, const char *user, const char *password, int loginKind,
                 int webAuthType, unsigned oemCode);
    bool Disconnect();
    bool SetStreamMode(int mask);
    bool StartPlaybackCmd(const rzt::_DATETIME_PARAM *time, int overlapId);
    bool PreviewCmd(const rzt::_DATETIME_PARAM *time, int overlapId);
    // Stops (10, 70) wait up to 5 s for their answer; other codes answer true.
    bool PlaybackCtrlCmd(uint32_t code);
    bool PlaybackCtrlPause(uint32_t code, bool wait);
    bool FastForward();
    bool FastRew();

    bool GetRecStatusDayHourInfo(const rzt::_DATETIME_PARAM *time, bool flag, int value);
    bool GetRecStatusHourInfo(const rzt::_DATETIME_PARAM *time, int overlapId);
    bool GetRecStatusMinInfo(const rzt::_DATETIME_PARAM *time, int overlapId);
    bool ReqRecStartEndInfo();
    bool ReqRec1MinInfo(const rzt::_DATETIME_PARAM *time, int range);
    bool ReqRec30MinInfo(const rzt::_DATETIME_PARAM *time, int range);
    bool ReqRec1DayInfo(const rzt::_DATETIME_PARAM *time, int range);
    // With `wait`, blocks up to 5 s for the answer.
    bool GetOverlapResult(const rzt::_DATETIME_PARAM *time, bool wait);
    bool GetExportSize(const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, int channelMask,
                       int overlapId);
    bool GetThumbnail(int channel, const QDateTime &time, unsigned long long tag, int count);
    // Searches: each blocks the calling thread (its events still flow) up to 60 s for the answer.
    // A data request right after a count is answered from the hits the count brought.
    bool GetEventCount(const std::list<int> *channels, const std::list<int> *types, const QDateTime &start,
                       const QDateTime &end, bool startDst, bool endDst, int &count, int overlapId);
    bool GetEvents(const std::list<int> *channels, const std::list<int> *types, unsigned startIndex, unsigned endIndex,
                   const QDateTime &start, const QDateTime &end, bool startDst, bool endDst, int overlapId);
    bool GetVAEventCount(const std::list<int> *channels, const std::list<int> *types, const QDateTime &start,
                         const QDateTime &end, bool startDst, bool endDst, int &count, int overlapId);
    bool GetVAEvents(const std::list<int> *channels, const std::list<int> *types, unsigned startIndex,
                     unsigned endIndex, const QDateTime &start, const QDateTime &end, bool startDst, bool endDst,
                     int overlapId);
    bool GetPosEventCount(const std::list<int> *channels, const QDateTime &start, const QDateTime &end, bool startDst,
                          bool endDst, int overlapId, const QString &filter, int pageSize, int &count);
    bool GetPosEvents(const std::list<int> *channels, unsigned startIndex, unsigned endIndex, const QDateTime &start,
                      const QDateTime &end, bool startDst, bool endDst, int overlapId, const QString &filter,
                      int pageSize);
    void SetEventInfo(const std::list<int> *channels, const std::list<int> *types, unsigned startIndex,
                      unsigned endIndex, const QDateTime &start, const QDateTime &end, int overlapId);
    void SetPosEventInfo(const std::list<int> *channels, unsigned startIndex, unsigned endIndex, const QDateTime &start,
                         const QDateTime &end, int overlapId, const QString &filter, int pageSize);

    uint32_t GetMaskChannel() const { return m_manager ? m_manager->GetMaskChannel() : 0; }
    int LastOverlapId() const { return m_lastOverlapId; }

    // The OR of each channel's bit; channels outside 0-31 have none.
    static uint32_t ChannelMask(const std::list<int> &channels);

private:
    using Search = CRztSearchCmdManager::Search;
    // Clears the answer flag, sends with `send`, and waits: false when refused, not ready, or
    // unanswered in time. A data request served by the count's prefetch returns at once.
    bool WaitForSearch(Search search, bool data, const std::function<bool()> &send);
    // The stop's answer within 5 s, on a connection still logged in.
    bool WaitForStop();
    uint32_t EventTypeMask() const;
    std::list<int> VaTypes() const;

    std::shared_ptr<CRztSearchCmdManager> m_manager;
    int m_lastOverlapId = -1;
    // The parameters of the last search.
    std::list<int> m_channels;
    std::list<int> m_eventTypes;
    unsigned m_startIndex = 0;
    unsigned m_endIndex = 0;
    QDateTime m_startTime;
    QDateTime m_endTime;
    QString m_posFilter;
    int m_posPageSize = 30;
};
