#pragma once

// The client side of the one RZT connection through which a recorder's recordings are searched
// and played back: logs in (purpose 127), reads the recorder's information answer, runs the
// second-user check and login, tells the recorder which channels to stream, starts, previews,
// pauses, steps and speeds up playback, asks thumbnails and record information, and hands
// every frame to one stream callback.
//
// States: -1 never connected, 2 connecting or waiting for the information answer and the
// second-user check, 0 ready (requests are sent), 1 disconnected. The failure path closes
// (state 1) and reports a loss whenever the connection was logged in, so a lost connection
// never keeps refusing Connect.
#include "RztConnection.h"
#include "RztSearchHits.h"
#include "RztSearchWire.h"
#include "SearchContext.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <list>
#include <mutex>

class CRztSearchCmdManager : public CRztConnection
{
public:
    using StreamCallback = void (*)(unsigned long long record, unsigned long long context);
    using RecStatusCallback = void (*)(unsigned long long data, unsigned long long code, void *context);

    // A V9 table request waiting for its answer.
    struct RangeRequest
    {
        int32_t id = 0;
        uint64_t start = 0; // the asked table's start, wall clock read as UTC
        int32_t range = 0;
        const uint8_t *answer = nullptr; // the answer's payload, set just before the callback
    };

    CRztSearchCmdManager();
    ~CRztSearchCmdManager() override;

    // The context is set before the connection opens and cleared only after Detach.
    void SetContext(ISearchContext *context) { m_context = context; }
    void RegisterSearchCallback(StreamCallback fn, void *context);
    void RegisterRecStatusCallback(RecStatusCallback fn, void *context);
    void SetOemCode(uint32_t code) { m_oemCode = code; }
    // The recorder and account of the last Connect, also for a side connection to it.
    struct Target
    {
        QString address;
        int port = 0;
        QByteArray user;
        QByteArray password;
        int loginKind = 2;
        int webAuthType = 0;
    };
    Target GetTarget() const;
    uint32_t OemCode() const { return m_oemCode; }

    // False, with message 2 and the state closed, when there is no address or port.
    bool Connect(QString address, int port, const char *user, const char *password, int loginKind, int webAuthType);
    // Closes the connection; with `notify`, message 2 follows (told without the state lock).
    void Disconnect(bool notify);

    void SetMaskChannel(int mask) { m_mask = uint32_t(mask); }
    uint32_t GetMaskChannel() const { return m_mask; }
    bool SetStreamMode(int mask);
    bool StartPlaybackCmd(const rzt::_DATETIME_PARAM *time, int overlapId);
    bool PreviewCmd(const rzt::_DATETIME_PARAM *time, int overlapId);
    bool PlaybackCtrlCmd(uint32_t code);
    bool V9PlaybackSpeedCtrlCmd(uint32_t code, int value);
    void SetSpeed(float speed);
    float Speed() const { return m_speed; }
    bool GetThumbnail(int channel, const QDateTime &time, unsigned long long tag, int count);

    bool CheckVersion();
    bool reqVeldPBMode();
    bool reqDxauStatus();
    bool setDxauLoginData(const QString &id, const QString &password);
    bool reqDxauLogin(const QString &id, const QString &password);

    // Record information; answers reach the record-status callback.
    bool GetRecStatusDayHourInfo(const rzt::_DATETIME_PARAM *time, bool flag, int value);
    bool GetRecStatusHourInfo(const rzt::_DATETIME_PARAM *time, int overlapId);
    bool GetRecStatusMinInfo(const rzt::_DATETIME_PARAM *time, int overlapId);
    bool GetOverlapResult(const rzt::_DATETIME_PARAM *time);
    bool reqRecStartEndInfo();
    bool reqRec1MinInfo(const rzt::_DATETIME_PARAM *time, int range);
    bool reqRec30MinInfo(const rzt::_DATETIME_PARAM *time, int range);
    bool reqRec1DayInfo(const rzt::_DATETIME_PARAM *time, int range);
    bool GetExportSize(const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, int channelMask,
                       int overlapId);

    // Event, VA-event and POS searches: a count request also brings the first page of hits,
    // which the next data request takes without asking the recorder again.
    bool GetEventCount(unsigned channelMask, unsigned typeMask, const rzt::_DATETIME_PARAM *start,
                       const rzt::_DATETIME_PARAM *end, bool startDst, bool endDst, int overlapId);
    bool GetEventData(unsigned channelMask, unsigned typeMask, unsigned startIndex, unsigned endIndex,
                      const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, bool startDst, bool endDst,
                      int overlapId);
    bool GetVAEventCount(unsigned channelMask, const std::list<int> &types, const rzt::_DATETIME_PARAM *start,
                         const rzt::_DATETIME_PARAM *end, bool startDst, bool endDst, int overlapId);
    bool GetVAEventData(unsigned channelMask, const std::list<int> &types, unsigned startIndex, unsigned endIndex,
                        const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, bool startDst, bool endDst,
                        int overlapId);
    // False (nothing sent) also when the filter's keyword does not fit its field.
    bool GetPosEventCount(unsigned channelMask, const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end,
                          bool startDst, bool endDst, int overlapId, const QString &filter, int pageSize);
    bool GetPosEventData(unsigned channelMask, unsigned startIndex, unsigned endIndex,
                         const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, bool startDst, bool endDst,
                         int overlapId, const QString &filter, int pageSize);

    enum class Search { Event, VaEvent, Pos };
    // The count the last answer of that search gave, and a copy of the hits it kept.
    uint32_t HitCount(Search search) const;
    rzt::HitList Hits(Search search) const;
    // Takes the prefetch a count armed: true once, when the next data request is served by it.
    bool TakePrefetch(Search search);

    // What the information answer announced.
    rzt::SearchCapabilities Capabilities() const;
    bool IsV9() const { return m_v9; }
    bool HasEventSearch() const { return m_eventSearch; }
    bool HasPosSearch() const { return m_posSearch; }
    bool IsDualRecording() const { return m_dual; }
    bool IsZovivevoPause() const { return m_zovivevo; }
    bool IsPausePending() const { return m_pausePending; }
    uint32_t PermittedChannels() const { return m_permitted; }
    int64_t TimeOffset() const { return m_timeOffset; }

    // Flags the search object sets around its play commands.
    std::atomic<bool> m_playing {false};
    std::atomic<bool> m_forward {true};
    std::atomic<bool> m_firstSection {false}; // overlapped section 1 chosen: times carry 99

protected:
    QByteArray LoginRequest() override;
    bool OnLoginAnswer(const uint8_t *header) override;
    void OnFailed(const std::error_code &error) override;
    void OnFailedReport(const std::error_code &error) override;
    bool TakesMedia(uint32_t type) const override;
    void OnMedia(rzt::RECEIVE_BUF &frame) override;
    size_t OnControl(const uint8_t *packet, size_t available) override;
    // Nothing above waits for the login: the search object reports what comes of it.
    int LoginDeadlineMs() const override { return 10000; }

private:
    bool Ready() const { return GetState() == kLoggedIn; }
    // A notification to the search object from inside a receive scan, without the state lock;
    // false once the scan no longer delivers.
    bool Notify(uint32_t type, uint64_t first = 0);
    // Refused for the state: the response flag is set so a waiting session returns at once.
    bool Refuse();
    bool SendPlayback(uint32_t code, const rzt::_DATETIME_PARAM *time, int overlapId);
    bool SendTable(uint32_t code, std::initializer_list<int32_t> fields, const rzt::_DATETIME_PARAM &time, int range,
                   uint64_t start);
    int32_t NextRequestId(std::atomic<int32_t> &latest);
    void ClearSessionFlags();
    void DisconnectLocked();

    size_t response_information(const uint8_t *packet, size_t available);
    size_t response_stop(const uint8_t *packet);
    size_t response_dxau_status(const uint8_t *packet);
    size_t response_dxau_login(const uint8_t *packet);
    size_t response_record(uint32_t code, const uint8_t *packet, size_t available);
    void response_table(uint32_t code, const uint8_t *payload);
    size_t response_hits(uint32_t code, const uint8_t *packet, size_t available);
    size_t response_event_count(const uint8_t *packet, size_t available);

    // One search's fields; the counts and flags are atomic, the hits under m_hitLock.
    struct HitState
    {
        std::atomic<uint32_t> count {0};
        std::atomic<bool> countMode {false};
        std::atomic<bool> prefetch {false};
        uint32_t answer[2] = {0, 0}; // the answer's two values (the POS search keeps only the first)
        rzt::HitList hits;
    };
    HitState &StateOf(Search search);
    const HitState &StateOf(Search search) const;
    bool SendSearch(Search search, bool count, const QByteArray &request);
    void ClearSearches(bool whole);

    // Set by the search object's thread, read by the scans: atomic, and the object they point to
    // outlives every delivery (the delivery gate).
    std::atomic<ISearchContext *> m_context {nullptr};
    std::atomic<StreamCallback> m_streamCallback {nullptr};
    std::atomic<RecStatusCallback> m_recStatusCallback {nullptr};
    std::atomic<void *> m_callbackContext {nullptr};
    bool m_reportLoss = false; // the failure path's report of a loss (the strand's only)

    // Written by every Connect, even one that finds the connection up; read by the login on the
    // connection's thread and by side connections.
    mutable std::mutex m_targetLock;
    Target m_target;
    std::atomic<uint32_t> m_oemCode {0};
    const uint32_t m_purpose = 127;
    std::atomic<bool> m_loggedIn {false};

    std::mutex m_dxauLock; // guards the second-user ID and password
    QByteArray m_dxauId;
    QByteArray m_dxauPassword;

    // Announced by the information answer (network thread), read by the callers.
    std::atomic<bool> m_zovivevo {false};
    std::atomic<bool> m_eventSearch {false};
    std::atomic<bool> m_posSearch {false};
    std::atomic<bool> m_v9 {false};
    std::atomic<bool> m_dual {false};
    std::atomic<bool> m_sync {false};
    std::atomic<bool> m_maskedKeyFrames {false}; // never cleared once announced
    std::atomic<uint8_t> m_dstMonth {0};
    std::atomic<uint8_t> m_dstDay {0};
    std::atomic<uint8_t> m_dstHour {0};

    std::atomic<uint32_t> m_mask {0};
    std::atomic<uint32_t> m_lastStreamMode {0};
    std::atomic<uint32_t> m_permitted {~0u};
    std::atomic<float> m_speed {1.0f};
    std::atomic<int64_t> m_timeOffset {0};
    std::atomic<bool> m_pausePending {false};
    std::atomic<int32_t> m_pauseSequence {0};
    // A plain pause (10) sent and not yet answered.
    std::atomic<bool> m_stopPending {false};
    // When the last pause (10 or 70) went out, on the steady clock in milliseconds. Frames that
    // arrive while a pause is unanswered are of the place paused at: a jump (pause, empty the
    // queues, play elsewhere) would show them behind its emptied queues. They are dropped, for
    // 5 s at most, so that a recorder that never answers does not stop the stream for good.
    std::atomic<qint64> m_pauseSentMs {0};

    // Pending flags: each suppresses a second request of its kind until its answer came.
    std::atomic<bool> m_calendarPending {false};
    std::atomic<bool> m_dayPending {false};
    std::atomic<bool> m_hoursPending {false};
    std::atomic<bool> m_overlapPending {false};
    std::atomic<bool> m_rangePending {false};

    std::atomic<int32_t> m_requestId {0}; // never reset
    std::atomic<int32_t> m_latestRange {0};
    std::atomic<int32_t> m_latestOneMinute {0};
    std::atomic<int32_t> m_latestThirtyMinutes {0};
    std::atomic<int32_t> m_latestOneDay {0};
    std::mutex m_rangeLock; // guards m_ranges: appended by callers, matched on the network thread
    std::list<RangeRequest> m_ranges;

    uint64_t m_exportBytes = 0; // valid only during notification 73

    mutable std::mutex
        m_hitLock; // guards each HitState's answer and hits: replaced on the network thread, copied by callers
    HitState m_events;
    HitState m_vaEvents;
    HitState m_pos;
};
