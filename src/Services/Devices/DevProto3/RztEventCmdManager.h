#pragma once

// The event channel of one recorder: an RZT connection logged in like the live ones (purpose
// 127, 0 at 44) over which the recorder pushes event records (code 35: per-channel masks) and
// VA metadata (code 82). The first event record after each event-channel request is the
// starting state and is not delivered; every later one is.
#include "LiveContext.h"
#include "RztConnection.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>

class CRztEventCmdManager : public CRztConnection
{
public:
    using EventCallback = void (*)(void *record, void *context);

    // What the callback gets: the pushed packet's header and, for VA metadata, its payload.
    struct EventRecord
    {
        uint8_t header[rzt::kHeaderSize] = {};
        const uint8_t *payload = nullptr;
    };

    CRztEventCmdManager();
    ~CRztEventCmdManager() override;

    // The session writes these before Connect.
    QString m_address;
    int m_port = 0;
    QString m_user;
    QString m_password;
    std::atomic<uint32_t> m_oemCode {0};

    bool Connect(QString address, int port, const char *user, const char *password, int loginKind, int authOption);
    void Disconnect(bool notify);
    void SetEventChannel(unsigned long mask);
    int GetEventChannel() const;
    void RegisterEventCallback(EventCallback callback, ILiveContext *context);

    QDateTime LastPacketUpdateTime() const;
    QDateTime EventUpdateTime() const { return QDateTime::fromMSecsSinceEpoch(m_eventTime); }
    QDateTime VCAUpdateTime() const { return QDateTime::fromMSecsSinceEpoch(m_vcaTime); }
    void EventTimeUpdate() { m_eventTime = Now(); }
    void VCATimeUpdate() { m_vcaTime = Now(); }

    // The clock (ms since 1970) of the two times above; tests set one before Connect.
    using Clock = qint64 (*)();
    void setClock(Clock clock) { m_clock = clock; }
    // Runs on the setting thread right after SetEventChannel has published a new mask, before
    // its request goes out: where a status poll may come at any moment, tests make one. Set
    // before Connect.
    void setMaskPublishedHook(std::function<void()> hook) { m_maskPublished = std::move(hook); }

    bool EmapModeCtrlCmd(int value, bool);
    bool RequestCamVCAStream(int);
    bool ChannelChangeCtrlCmd();

protected:
    QByteArray LoginRequest() override;
    bool OnLoginAnswer(const uint8_t *header) override;
    void OnFailed(const std::error_code &error) override;
    void OnFailedReport(const std::error_code &error) override;
    bool TakesMedia(uint32_t) const override { return false; }
    void OnMedia(rzt::RECEIVE_BUF &) override { }
    size_t OnControl(const uint8_t *packet, size_t available) override;
    // A recorder that takes the connection and never answers the login: given up and closed, so
    // that the session's next connect logs in again instead of finding this one under way.
    int LoginDeadlineMs() const override { return 10000; }

private:
    void SendEventChannel(uint32_t mask);
    qint64 Now() const { return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch(); }

    int m_loginKind = 2;
    int m_authOption = 0;
    std::atomic<bool> m_report {true};
    std::atomic<bool> m_suppress {true};
    std::atomic<bool> m_loggedIn {false};
    mutable std::mutex m_maskLock; // guards m_mask
    uint32_t m_mask = 0;
    std::atomic<qint64> m_eventTime {0};
    std::atomic<qint64> m_vcaTime {0};
    EventRecord m_record; // filled and delivered by the receive scan (the strand's only)
    EventCallback m_callback = nullptr;
    ILiveContext *m_context = nullptr;
    std::unique_ptr<asio::steady_timer> m_vcaTimer;
    Clock m_clock = nullptr;
    std::function<void()> m_maskPublished;
};
