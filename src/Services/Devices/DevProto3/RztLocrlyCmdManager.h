#pragma once

// The Locrly look-up of a recorder's address: logs in to the look-up service with the
// recorder's registration id and password and hands the IPv4 address of its answer to the
// owner. The service's host is a setting; none is built in. An answer counts only with the
// magic, error code 0, at least 4 payload bytes and a unicast IPv4 address; anything else, and
// every network error, fails the look-up and wakes the waiter.
#include "Framework/IOService.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CRztLocrlyCmdManager : public std::enable_shared_from_this<CRztLocrlyCmdManager>
{
public:
    enum State { kNew = -1, kAnswered = 0, kFailed = 1, kConnecting = 2 };
    static constexpr int kServicePort = 9991;

    CRztLocrlyCmdManager();
    ~CRztLocrlyCmdManager();

    // Receives the found address (dotted IPv4) on a network thread.
    void SetOwner(std::function<void(const QString &)> owner);

    // Written by the session before Connect.
    QString m_serviceAddress;
    int m_servicePort = kServicePort;
    QString m_id;
    QString m_password;

    bool Connect(QString address, int port, char *id, char *password);
    bool blockWait(unsigned long milliseconds);
    void releaseBlockWait();
    void Disconnect();

    void SetEnable(int enable) { m_enabled = enable; }
    int IsEnable() const { return m_enabled; }
    void SetSuccessLogin(int success) { m_success = success; }
    int IsSuccessLogin() const { return m_success; }
    int GetState() const { return m_state; }
    int ErrorFlag() const { return m_error; }
    // The text the last refused answer's error code gave (for the log and tests).
    QString LastError() const;

private:
    void handle_connect(uint64_t generation, const std::error_code &error);
    void Read(uint64_t generation);
    void handle_read(uint64_t generation, const std::error_code &error, size_t bytes);
    void Finish(State state, int error, const QString &address);
    void OnError(const std::error_code &error);
    void Wake();

    std::unique_ptr<IOContext> m_context;
    std::vector<uint8_t> m_buffer; // the one outstanding read's
    uint8_t m_chunk[4096];
    std::atomic<uint64_t> m_generation {0};
    std::atomic<int> m_state {kNew};
    std::atomic<int> m_error {0};
    std::atomic<int> m_enabled {0};
    std::atomic<int> m_success {0};
    mutable std::mutex m_ownerLock; // guards m_owner and m_lastError
    std::function<void(const QString &)> m_owner;
    QString m_lastError;
    std::mutex m_waitLock; // guards m_woken
    std::condition_variable m_waitCondition;
    bool m_woken = false;
};
