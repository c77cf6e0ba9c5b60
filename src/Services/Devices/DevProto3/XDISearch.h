#pragma once

// The plug-in's search and playback object (kind 1): connects a recorder's search session,
// opens and closes playback channels, plays forward and backward, stops, steps and seeks with a
// preview picture, tracks the main or sub stream choice, asks thumbnails and passes the
// second-user login on. Every received frame becomes a stream record for the handlers; the
// connection's notifications go out through the same registry under this object's handle.
#include "RztSearchUIThread.h"
#include "SearchContext.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"
#include "Framework/XDIInterfaceTypes.h"

#include "Framework/XDIParams.h"
#include "Framework/XDISearchRecords.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

class CXDISearch : public CXDISearchCamera, public CCameraHandlerManager, public ISearchContext
{
public:
    CXDISearch();
    ~CXDISearch() override;

    void Initialize() override;
    void Uninitialize() override;
    bool Connect(QString xml) override;
    void Disconnect() override;
    bool IsConnected() override;
    bool OpenStream(QString xml) override;
    void CloseStream(QString xml) override;
    void CloseStreamAll(QString xml) override;
    bool IsStreamOpened(QString xml) override;
    bool GetRecordStatus(QString xml, QString *result) override;
    void DoPlayback(QString xml) override;
    bool GetOverlappedInfo(QString xml, QString *result) override;
    bool SelectOverlappedSection(QString xml) override;
    // This plug-in offers the searches of their own exports instead.
    bool QueryEventCount(QString) override { return false; }
    bool QueryEvents(QString, QString *) override { return false; }
    long long CalcExportDataSize(QString xml) override;

    bool GetThumbnail(int channel, const QDateTime &time, unsigned long long tag, int count);
    // Event, VA-event and POS searches of the "EventInfo" record. A count on a recorder without
    // the search gives -1 and true, a list false; a list appends its text to `out`.
    bool GetEventCount(const QString &xml, int &count);
    bool GetEvents(const QString &xml, QString &out);
    bool GetVAEventCount(const QString &xml, int &count);
    bool GetVAEvents(const QString &xml, QString &out);
    bool GetPosEventCount(const QString &xml, int &count);
    bool GetPosEvents(const QString &xml, QString &out);
    void SetViewLayout(int tiles);
    void SetStreamType(XDI_PLAYBACK_STREAM_TYPE type);
    void SetChannelChange(const std::list<int> &channels);
    int SetChannelEnable(int channel);
    int SetChannelDisable(int channel);
    void SetDXAULoginInfo(const QString &id, const QString &password);

    CRztSearchUIThread *Session() const { return m_session.get(); }

    static void OnPlaybackStream(unsigned long long packet, unsigned long long context);
    static void OnRecStatus(unsigned long long answer, unsigned long long code, void *context);

    // The connection's view of this object.
    void NotifySearchMessage(_XDINOTIFYMSG &message) override;
    void SetSyncPlayback(bool on) override { m_syncPlayback = on; }
    void SetDstWindow(bool valid, int64_t start, int64_t end) override;
    bool MarkStopped() override { return !m_stopNotice.exchange(true); }
    void ForgetCalendarRequest() override { }
    bool SubStreamChosen() const override { return m_subStream; }

    // The record's unit performed and its items appended; 0 for unit 0.
    int GetRecordStatus(CXDISearchRecStatusParam &param, QString *result);
    // Whether `time`'s hour is the hour repeated at the end of daylight saving time, by the
    // recorder's announced end: wall-clock fields compared as UTC, free of this computer's zone.
    bool InRepeatedHour(const QDateTime &time) const;

private:
    // Parses the record and maps its event types by `map`; false when not connected or unparsable.
    bool ReadEventQuery(const QString &xml, CXDISearchEventParam &param, std::list<int> &types, int (*map)(int));
    void PlaybackStream(const rzt::RECEIVE_BUF &frame);
    void RecStatus(const uint8_t *answer, uint32_t code);
    void RangeAnswer(const uint8_t *payload);
    template<class Record>
    void TableAnswer(const CRztSearchCmdManager::RangeRequest &entry, int width, int vectors, uint32_t message);
    void SendStreamMessage(uint32_t type, int channel, int dataType);
    // The stream mode with the current mask; false (logged) when it could not be set.
    bool RearmStreamMode();
    QDateTime ResumeTime();

    std::unique_ptr<CRztSearchUIThread> m_session;
    std::shared_ptr<CRztSearchCmdManager> m_manager;

    // Written by the frame callback, read by DoPlayback: the resume point of the next play.
    mutable std::mutex m_timeLock; // guards m_lastFrameTime, m_seekTime
    QDateTime m_lastFrameTime;
    QDateTime m_seekTime;
    bool m_seekPending = false;
    std::atomic<bool> m_stopNotice {false};

    int m_streamType = XDI_PLAYBACK_STREAM_AUTO;
    std::atomic<bool> m_subStream {false};
    int m_viewLayout = 16;
    std::atomic<bool> m_syncPlayback {false}; // "decode at once" on every video record
    int m_apiAuthType = 2;
    uint64_t m_exportDataSize = ~0ull; // the last export size, all ones while asked or after a failure

    static constexpr int kHourTableSize = 3076;
    static constexpr int kMinuteTableSize = 92164;
    std::mutex m_recLock; // guards the four tables: written by the network thread, copied by callers
    std::array<int32_t, 32> m_monthTable {};
    std::vector<uint8_t> m_hourTable = std::vector<uint8_t>(kHourTableSize);
    std::vector<uint8_t> m_minuteTable = std::vector<uint8_t>(kMinuteTableSize);
    std::array<int32_t, 32> m_overlapTable {};
    qint64 m_lastDayQuery = 0; // ms since 1970
    qint64 m_lastHourQuery = 0;
    int m_lastOverlapId = -1;

    std::mutex m_dstLock; // guards the DST window
    bool m_dstValid = false;
    int64_t m_dstStart = 0;
    int64_t m_dstEnd = 0;
};
