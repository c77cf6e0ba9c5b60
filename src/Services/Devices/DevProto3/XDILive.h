#pragma once

// The recorder plug-in's live object: one live session (two live connections, the event
// connection, the Locrly look-up) driven through the live family. It turns every frame the
// live connections receive into a stream record for the registered handlers, the recorder's
// camera status into a channel-status document, and its pushed events into device-event
// notices. The exports call it from one application thread at a time; frames and events
// arrive on network threads.
#include "LiveContext.h"
#include "RztLiveUIThread.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"
#include "Framework/XDIInterfaceTypes.h"
#include "Framework/XDIVcaMeta.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <atomic>
#include <list>
#include <map>
#include <memory>

class CXDILive : public CXDILiveCamera, public CCameraHandlerManager, public ILiveContext
{
public:
    CXDILive();
    ~CXDILive() override;

    void Initialize() override;
    void Uninitialize() override;
    bool Connect(const QString &xml) override;
    void Disconnect() override;
    bool IsConnected() override;
    bool OpenStream(const QString &xml) override;
    void CloseStream(const QString &xml) override;
    void CloseStreamAll(const QString &xml) override;
    bool IsStreamOpened(const QString &xml) override;
    bool ToggleRelay(const QString &xml) override;
    bool GetChannelStatus(const QString &xml, QString *result) override { return ChannelStatus(xml, result) > 0; }
    bool ToggleManualRecording(const QString &) override { return false; }
    unsigned int *GetStreamName(unsigned long long channel) override;
    int OnPTZPanTilt(_XDIPTZPANTILT *action) override;
    int OnPTZPreset(_XDIPTZPRESET *action) override;
    int OnPTZPresetSet(_XDIPTZPRESET *action) override;
    int OnPTZTour(_XDIPTZTOUR *action) override;
    int OnPTZAux(_XDIPTZAUX *) override { return 0; }
    int OnManualTrigger(_XDITRIGGERBASE *) override { return 0; }

    // The channel-status document's length, or 0 with `result` untouched.
    int ChannelStatus(const QString &xml, QString *result);

    void SetStreamType(XDI_LIVE_STREAM_TYPE type);
    void SetStreamType(bool secondStream);
    void SetChannel(int channel, bool shown, bool secondStream, bool apply);
    void RemoveChannel(int channel);
    void RemoveAllChannel();
    void SetEventChannel(unsigned long mask);
    bool IsSupportLocrly() const;
    void SetSupportLocrly(int enable, const QString &service, const QString &id, const QString &password);
    void GetLocrlyAddress(QString &address) const;
    bool SetMicData(char *data, int length);
    bool EnableAudioTwoWay(int enable);
    bool GetCameraConfig(int channel, bool &fisheye, QString &lensName, bool &extra);
    int GetEventLogCount(int a, int b, QDateTime from, QDateTime to, int pageSize);
    int GetEventLog(int a, int b, int start, QDateTime from, QDateTime to, int count, QString &text);
    int GetSystemLogCount(int a, QDateTime from, QDateTime to, int pageSize);
    int GetSystemLog(int a, int start, QDateTime from, QDateTime to, int count, QString &text);
    bool RequestVCAMeta(int channel, int on);
    void Pause();
    void Resume();

    // ILiveContext
    void NotifyLiveMessage(_XDINOTIFYMSG &message) override;
    std::mutex &StatusLock() override { return m_statusLock; }
    void resetEventFlag() override { m_diskErrorActive = 0; }
    bool IsCurrentLiveManager(const CRztLiveCmdManager *manager) const override;

    static void OnLiveStream(void *record, void *context);
    static void OnEventData(void *record, void *context);
    void LiveStream(const rzt::RECEIVE_BUF &frame);
    void EventData(void *record, CXDILive *context);
    // VA text blocks: "event_time" blocks (events, and the rules with them) and "vca_rule"
    // blocks (rules and objects). `record` starts at the control code (packet offset 12).
    int procVCAEvent(const uint8_t *record, QString &block, int = 0);
    int procVCAMeta(const uint8_t *record, QString &block, int = 0);

    // The clock (ms since 1970) of the status throttle, the staleness checks and the event
    // window; tests set one before Connect.
    using Clock = qint64 (*)();
    void setClock(Clock clock) { m_clock = clock; }

    CRztLiveUIThread *Session() const { return m_session.get(); }

private:
    QDateTime Now() const;
    void SendStreamClosed(int channel);
    void EndStaleSession(const char *what, const QDateTime &last, const QDateTime &now);
    int Ver1StatusProc(const RztStatusRecord &status, QString *result);
    int defaultStatusProc(const RztStatusRecord &status, QString *result);
    void EventRecord(const uint8_t *header);
    void VaText(const uint8_t *header, const uint8_t *payload);
    void Report(int type, int subValue, int channel, qint64 time);
    bool Starts(bool set, bool &active, QDateTime &last, const QDateTime &now);
    bool Throttle(int type, int channel, const QDateTime &now);
    // Rebuilds the channel's rule list; true when a rule was kept (the rule notice went out).
    bool ReadRules(const QMap<QString, QString> &keys, int channel, int lines, bool eventBlock);
    void ReportVca(int type, int subValue, int channel, uint64_t value1, uint64_t value2, qint64 time,
                   _XDIVCAMETA *info);

    std::unique_ptr<CRztLiveUIThread> m_session;
    std::shared_ptr<CRztLiveCmdManager> m_stream1;
    std::shared_ptr<CRztLiveCmdManager> m_stream2;
    std::shared_ptr<CRztEventCmdManager> m_event;
    std::shared_ptr<CRztLocrlyCmdManager> m_locrly;

    Clock m_clock = nullptr;
    QDateTime m_lastStatusQuery;

    // Event bookkeeping: used on the event connection's thread only, except the atomic flags,
    // which the channel status and resetEventFlag clear from other threads.
    std::array<QDateTime, 32> m_videoLossTimes;
    QDateTime m_diskErrorTime;
    std::array<std::atomic<int>, 32> m_videoLossActive {};
    std::atomic<int> m_diskErrorActive {0};
    std::map<int, std::map<int, QDateTime>> m_eventTimes;
    std::map<int, std::map<int, bool>> m_eventActive;

    // VA text not yet made into blocks, the channels' analytics records and the last line
    // counters by channel and rule, rules 1-16 only (event connection's thread only).
    std::map<int, QString> m_vaText;
    std::map<int, _XDIVCAMETA> m_vcaInfo;
    std::map<int, std::map<int, QVariant>> m_lineCounters;

    std::mutex m_statusLock; // guards the live connections' status records while they store or we copy
    std::array<unsigned int, 64> m_streamName {};
};
