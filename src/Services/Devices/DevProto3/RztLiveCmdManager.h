#pragma once

// The client side of one RZT live connection ("stream1" carries the main stream with purpose
// 100, "stream2" the second with 127): logs in, learns the recorder's capabilities, tells it
// which channels to stream, hands frames to the live object and carries its camera status,
// configuration, log, VCA, PTZ and two-way audio requests. Requests answer false and send
// nothing unless logged in.
#include "LiveContext.h"
#include "RztConnection.h"
#include "RztLiveWire.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <vector>

// The camera status the last status answer carried; copied under the context's status lock.
struct RztStatusRecord
{
    int32_t cameraCount = 0;
    std::vector<uint8_t> entries; // cameraCount x 88 bytes (code 61)
    QString firmware;
    uint32_t format = 0;
    std::vector<uint8_t> extended; // 4616 bytes (code 102), empty until one came
};

class CRztLiveCmdManager : public CRztConnection
{
public:
    using LiveCallback = void (*)(void *frame, void *context);

    explicit CRztLiveCmdManager(QString name, std::shared_ptr<CRztNetworkThread> thread = nullptr);
    ~CRztLiveCmdManager() override;

    bool Connect(QString address, int port, int webPort, const char *user, const char *password, int loginKind,
                 int webAuthType, int purpose);
    void Disconnect(int report);
    void RegisterLiveCallback(LiveCallback callback, ILiveContext *context);
    void SetOemCode(uint32_t code) { m_oemCode = code; }
    const QString &Address() const { return m_address; }

    bool StartLiveStream(int mask, bool unused = false);
    int GetMaskChannel() const { return m_mask; }
    void SetMaskChannel(int mask) { m_mask = mask; }

    bool GetCameraStatus(int unused);
    QDateTime GetStatusUpdateTime() const;
    void UpdateStatusTime();
    // The record; read under the context's status lock.
    const RztStatusRecord &StatusRecord() const { return m_status; }

    bool GetCameraConfig(int channel);
    bool IsFisheye() const { return m_fisheye; }
    QString LensModel() const;

    bool GetEventLogCount(int a, int b, const rzt::_DATETIME_PARAM &from, const rzt::_DATETIME_PARAM &to, int pageSize);
    bool GetEventLog(int a, int b, int start, const rzt::_DATETIME_PARAM &from, const rzt::_DATETIME_PARAM &to,
                     int count);
    bool GetSystemLogCount(int a, const rzt::_DATETIME_PARAM &from, const rzt::_DATETIME_PARAM &to, int pageSize);
    bool GetSystemLog(int a, int start, const rzt::_DATETIME_PARAM &from, const rzt::_DATETIME_PARAM &to, int count);
    // Held after the last answer: total, entries and whether the count's first page is held.
    uint32_t EventLogTotal();
    uint32_t SystemLogTotal();
    bool EventLogFirstPageHeld() const { return m_eventLog.firstPage; }
    bool SystemLogFirstPageHeld() const { return m_systemLog.firstPage; }
    // Built under the state lock: a late answer may replace the entries meanwhile.
    QString EventLogText(int count, int start);
    QString SystemLogText(int count, int start);

    bool RequestVCAMeta(int mask);

    bool PTZPanTilt(const _XDIPTZPANTILT *record);
    bool PTZTour(const _XDIPTZTOUR *record);
    bool PTZPreset(const _XDIPTZPRESET *record);
    bool PTZSetPreset(const _XDIPTZPRESET *record);

    bool EnableAudioTwoWay(int on);
    bool IsEnableTwowayAudio() const { return m_twoWay; }
    void setTwowayAudio(bool on) { m_twoWay = on; }
    bool SetMicData(const char *data, int length);

    bool CheckVersion();
    // The firmware version from the recorder's web port ("GET /config.txt"), "" when it did
    // not answer within 3 seconds.
    void readFwVersion();

    rzt::Capabilities Capabilities() const;
    bool IsLogSearch() const { return Capabilities().logSearch; }
    bool IsConfig() const { return Capabilities().config; }
    bool IsVca() const { return Capabilities().vca; }
    QString FirmwareVersion() const;

protected:
    QByteArray LoginRequest() override;
    bool OnLoginAnswer(const uint8_t *header) override;
    void OnFailed(const std::error_code &error) override;
    void OnFailedReport(const std::error_code &error) override;
    bool TakesMedia(uint32_t type) const override;
    void OnMedia(rzt::RECEIVE_BUF &frame) override;
    size_t OnControl(const uint8_t *packet, size_t available) override;
    // A recorder that takes the connection and never answers the login: given up and closed, so
    // that the session's next connect logs in again instead of finding this one under way.
    int LoginDeadlineMs() const override { return 10000; }

private:
    struct Log
    {
        std::vector<uint8_t> entries; // held x 108 bytes
        uint32_t held = 0;
        uint32_t total = 0;
        bool countPending = false;
        bool firstPage = false;
    };

    bool LogRequest(Log &log, uint32_t code, std::initializer_list<uint32_t> params);
    size_t response_dvr_log(Log &log, const char *what, const uint8_t *packet, size_t available);
    size_t response_dvr_cam_status(const uint8_t *packet, size_t available);
    size_t response_dvr_cam_statusEX(const uint8_t *packet, size_t available);
    size_t response_checkversion(const uint8_t *packet, size_t available);
    size_t response_dvr_cam_config(const uint8_t *packet, size_t available);
    size_t response_dvr_VAMeta(const uint8_t *packet, size_t available);
    void ResetFlagsLocked();
    void SendConnected(bool valid);
    bool SendPtz(uint32_t command, int channel, uint32_t number, uint32_t speed);

    // Target, written by Connect on the caller's thread before the connection starts.
    QString m_address;
    int m_port = 0;
    int m_webPort = 0;
    QByteArray m_user;
    QByteArray m_password;
    int m_loginKind = 2;
    int m_webAuthType = 0;
    uint32_t m_purpose = 0;
    std::atomic<uint32_t> m_oemCode {0};
    std::atomic<bool> m_report {false};
    std::atomic<bool> m_loggedIn {false};

    rzt::LoginGrant m_grant; // written on the network thread before notification 1
    mutable std::mutex m_capsLock; // guards m_caps and m_status.firmware
    rzt::Capabilities m_caps;
    RztStatusRecord m_status; // under the context's status lock
    std::atomic<qint64> m_statusTime {0}; // ms since 1970

    std::atomic<bool> m_fisheye {false};
    mutable std::mutex m_configLock; // guards m_lensModel
    QString m_lensModel;

    // Logs: written by the answers and read by the waiter, both under the state lock.
    Log m_eventLog;
    Log m_systemLog;
    int m_pageSize = 30;

    std::atomic<int> m_mask {0};
    std::atomic<bool> m_twoWay {false};
    LiveCallback m_callback = nullptr;
    ILiveContext *m_context = nullptr;
};
