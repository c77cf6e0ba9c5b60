#pragma once

// The live session of one recorder: its two live connections (main and second stream), its
// event connection and its Locrly look-up, connected and disconnected together. It keeps the
// channel sets of the two streams, turns them into live channel masks and passes the live
// object's requests to the manager of the current stream choice, waiting where an answer is
// needed. It runs no thread: its operations run on the caller's, and its waits keep the
// caller's events flowing. Called from one thread at a time (the live object's).
#include "RztEventCmdManager.h"
#include "RztLiveCmdManager.h"
#include "RztLocrlyCmdManager.h"

#include "Framework/XDIInterfaceTypes.h"

#include <QDateTime>
#include <QString>

#include <memory>

class CRztLiveUIThread
{
public:
    CRztLiveUIThread();
    virtual ~CRztLiveUIThread();

    CRztLiveUIThread(const CRztLiveUIThread &) = delete;
    CRztLiveUIThread &operator=(const CRztLiveUIThread &) = delete;

    std::shared_ptr<CRztLiveCmdManager> MainStream() const { return m_stream1; }
    std::shared_ptr<CRztLiveCmdManager> SecondStream() const { return m_stream2; }
    std::shared_ptr<CRztEventCmdManager> EventManager() const { return m_event; }
    std::shared_ptr<CRztLocrlyCmdManager> LocrlyClient() const { return m_locrly; }

    bool Connect(QString address, int port, int webPort, const char *user, const char *password, int loginKind,
                 int webAuthType, unsigned oemCode);
    bool Disconnect();
    // Disconnects and ends every delivery into the live object for good: none under way on
    // another thread (unless it waits for this one) and none after.
    void Detach();
    // Every delivery into the live object holds it (see CRztDeliveryGate).
    void KeepOwnerAlive(const std::weak_ptr<void> &owner);
    bool IsConnected() const;
    bool IsEventStreamConnected() const;

    std::shared_ptr<CRztLiveCmdManager> GetLiveCmdManager() const;
    const RztStatusRecord &GetStatusInfo() const { return GetLiveCmdManager()->StatusRecord(); }
    QDateTime StatusUpdateTime() const { return GetLiveCmdManager()->GetStatusUpdateTime(); }
    QDateTime EventStreamUpdateTime() const { return m_event->LastPacketUpdateTime(); }
    bool GetCameraStatus(int);

    void SetStreamType(XDI_LIVE_STREAM_TYPE type) { m_streamType = int(type); }
    void SetStreamType(bool second);
    int StreamType() const { return m_streamType; }
    bool IsSecondStream() const { return m_secondStream; }
    int GetMaskChannel() const { return GetLiveCmdManager()->GetMaskChannel(); }
    void SetMaskChannel(int mask);

    void SetChannel(int channel, bool shown, bool second, bool apply);
    void RemoveChannel(int channel);
    void RemoveAllChannel();
    bool StartLiveStream(int mask);
    void Pause();
    void Resume();

    bool PTZPanTilt(_XDIPTZPANTILT *record);
    bool PTZTour(_XDIPTZTOUR *record);
    bool PTZPreset(_XDIPTZPRESET *record);
    bool PTZSetPreset(_XDIPTZPRESET *record);

    bool SetMicData(char *data, int length);
    bool EnableAudioTwoWay(int on);
    bool GetCameraConfig(int channel, bool &fisheye, QString &lensName, bool &extra);

    bool GetEventLogCount(int a, int b, QDateTime from, QDateTime to, int pageSize, int &total);
    bool GetEventLog(int a, int b, int start, QDateTime from, QDateTime to, int count);
    bool GetSystemLogCount(int a, QDateTime from, QDateTime to, int pageSize, int &total);
    bool GetSystemLog(int a, int start, QDateTime from, QDateTime to, int count);

    bool RequestVCAMeta(int channel, int on);

    void SetSupportLocrly(int enable, QString service, QString id, QString password);
    void SetLocrlyAddress(QString address);
    void GetLocrlyAddress(QString &address) const;

private:
    static uint32_t bit(int channel);
    void StoreLogQuery(int a, int b, int start, const QDateTime &from, const QDateTime &to, int count);

    // The two stream connections' own network thread: frames arrive in bursts, and a burst
    // received on the shared service also woke a second worker.
    std::shared_ptr<CRztNetworkThread> m_network;
    std::shared_ptr<CRztLiveCmdManager> m_stream1;
    std::shared_ptr<CRztLiveCmdManager> m_stream2;
    std::shared_ptr<CRztEventCmdManager> m_event;
    std::shared_ptr<CRztLocrlyCmdManager> m_locrly;
    bool m_secondStream = false;
    int m_streamType = 2;
    mutable std::mutex m_locrlyLock; // guards m_locrlyAddress: the look-up writes it on a network thread
    QString m_locrlyAddress;
    QString m_locrlyService;
    QString m_locrlyId;
    QString m_locrlyPassword;
    int m_logB = 0;
    int m_logCount = 30;
    int m_logStart = 0;
    rzt::_DATETIME_PARAM m_logFrom;
    rzt::_DATETIME_PARAM m_logTo;
    int m_logA = 0;
    uint32_t m_mainSet = 0;
    uint32_t m_secondSet = 0;
    uint32_t m_vcaSet = 0;
};
