#pragma once

// The transport every RZT client stands on: one TCP connection on the plug-in's shared I/O
// service, its login exchange, one send queue, the receive loop and the failure path, and the
// two waits that block a caller until an answer arrives. A client adds its login form, its
// answer handlers and what it reports.
//
// Lives in a shared pointer: every asynchronous operation holds a strong reference taken from
// the weak one (shared_from_this throws std::bad_weak_ptr while the client is being destroyed),
// so the client outlives its pending operations. Completions run on the service's workers
// through the context's strand. Policy: one write in flight at a time, so requests from two
// threads never interleave on the wire; every connect, read or write error, a peer that
// closes, an unresolvable name and an answer past its bound all take the one failure path.
//
// Calls into the owner's handlers run without the state lock (Deliver, OnFailedReport): a
// handler may disconnect any connection while another connection's handler disconnects its
// own, and neither waits on a lock the other holds. The owner's teardown calls Detach instead,
// which waits for the deliveries under way.
#include "RztDeliveryGate.h"
#include "RztNetworkThread.h"
#include "RztPacket.h"
#include "RztReceiveLoop.h"

#include "Framework/IOService.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>

class CRztConnection : public std::enable_shared_from_this<CRztConnection>, protected rzt::IPacketSink
{
public:
    enum State { kNeverConnected = -1, kLoggedIn = 0, kClosed = 1, kConnecting = 2 };

    // On the shared service, or on `thread` (a session's own network thread) when one is given.
    explicit CRztConnection(QString name, std::shared_ptr<CRztNetworkThread> thread = nullptr);
    ~CRztConnection() override;

    CRztConnection(const CRztConnection &) = delete;
    CRztConnection &operator=(const CRztConnection &) = delete;

    int GetState() const { return m_state.load(); }
    bool IsLoggedIn() const { return m_state.load() == kLoggedIn; }
    const QString &Name() const { return m_name; }

    // The host of a recorder address: a URL's host, or the text itself when it is no URL.
    static QString HostOf(const QString &address);

    // Queues a request and writes it once the writes before it have ended; dropped when the
    // socket is not open. False when it was dropped.
    bool async_request_command(const QByteArray &request);

    // The answer flag the waits look at; cleared by the caller before the request it waits for.
    void ClearAnswer();
    // Keeps the calling thread's events flowing until the answer flag is set or `seconds` ran out.
    // A wait entered from those events while another wait runs answers false at once: it would
    // otherwise take the outer wait's answer for its own.
    bool PollingMsg(int seconds);
    bool IsPolling() const { return m_polling; }
    // Waits on the answer condition at most `milliseconds`; an answer that came first counts.
    bool blockWait(unsigned long milliseconds);

    // Ends every call into the owner for good and waits for those under way on other threads:
    // the owner may be freed once it returns. Called without the state lock, after Disconnect.
    void Detach() { m_gate.Close(); }
    // The owner's life, for owners in a shared pointer: every call into it holds it meanwhile.
    void KeepOwnerAlive(std::weak_ptr<void> owner) { m_gate.KeepAlive(std::move(owner)); }

protected:
    // Resolves `address` (a URL's host or the text itself) and connects to `port`; the login
    // follows on the network thread. Closes an open socket first.
    void Open(const QString &address, int port);
    // Cancels and closes the socket; the state becomes closed. Takes the state lock.
    void Close();
    // The failure path: discards the queued requests, state closed, then OnFailed() under the
    // state lock.
    void OnError(const std::error_code &error);
    // Sets the answer flag and wakes a blockWait.
    void SetAnswered();

    // The login every connection sends by the same rule: digest for login kind 3, else the
    // scrambled form until a recorder turned it down (FallBackToPlain), else the plain one.
    // Called on the network thread; the form is kept for the answer.
    QByteArray LoginByRule(const rzt::LoginCredentials &credentials, int loginKind, const QString &address);
    // A refused login: true when the scrambled form went out and the recorder does not know it
    // (byte 73 other than kKnowsLoginForm). The next login then goes plain, the state is new
    // again and the caller connects once more; any other refusal is the caller's to report.
    bool FallBackToPlain(const rzt::LoginAnswer &answer, const QString &address, const QLoggingCategory &category);
    // The next login tries the scrambled form again: after a disconnect or a lost connection.
    void ResetLoginForm() { m_scrambled = true; }
    // Whether the logins go scrambled (the recorded side's second login follows the first's form).
    bool LoginScrambled() const { return m_scrambled; }
    // The form of the login whose answer is awaited.
    rzt::LoginForm SentLoginForm() const { return m_form; }

    // The login request to send once connected (the client picks its form).
    virtual QByteArray LoginRequest() = 0;
    // The login answer: true goes on to the receive loop; false ends the attempt (the client
    // has run OnError or reconnected).
    virtual bool OnLoginAnswer(const uint8_t *header) = 0;
    // Under the state lock, after the failure path closed the connection.
    virtual void OnFailed(const std::error_code &error) = 0;
    // Right after OnFailed, without the state lock, while the owner is attached: what the
    // owner's handlers hear of the loss.
    virtual void OnFailedReport(const std::error_code &) { }
    // Whether a close resets the connection at once (zero linger); the export connection's
    // close lets what was sent reach the recorder.
    virtual bool ResetsOnClose() const { return true; }
    // How long the connect and the login answer may take together before the failure path runs
    // (timed_out); 0 leaves them to the caller's own waits.
    virtual int LoginDeadlineMs() const { return 0; }

    // Runs `delivery`, a call into the owner's handlers from inside a receive scan, with the
    // scan's hold on the state lock released. Nothing runs once the scan stopped delivering;
    // the answer is whether it still delivers after the call.
    template<class Delivery>
    bool Deliver(Delivery &&delivery)
    {
        if (!Delivering())
            return false;
        std::unique_lock<std::recursive_mutex> *held = m_scanLock;
        if (held)
            held->unlock();
        delivery();
        if (held)
            held->lock();
        return Delivering();
    }
    // Whether the receive scan under way still delivers: the connection neither closed nor
    // opened again since the scan began, and the owner attached.
    bool Delivering() const { return m_state != kClosed && m_generation == m_scanGeneration && m_gate.IsOpen(); }
    // A scan that no longer delivers stops: the answers after a close made from a handler
    // change no state of the closed connection.
    bool Halted() const override { return !Delivering(); }

    // The state lock: held while the receive loop cuts and stores answers (released around
    // each Deliver) and while the connection closes. Recursive: the requests that take it may
    // run inside an answer's handling.
    std::recursive_mutex m_stateLock;
    std::atomic<int> m_state {kNeverConnected};

private:
    void handle_resolve(uint64_t generation, const std::error_code &error,
                        const asio::ip::tcp::resolver::results_type &results, int port);
    void handle_connect(uint64_t generation, const std::error_code &error);
    void handle_response_login(uint64_t generation, const std::error_code &error, size_t bytes);
    void StartRead(uint64_t generation, size_t atLeast);
    void handle_complet_read(uint64_t generation, const std::error_code &error, size_t bytes);
    // Cuts the buffered bytes into packets under the state lock; Deliver releases it.
    rzt::ScanResult Scan(uint64_t generation);
    void StartWriteLocked(uint64_t generation); // caller holds m_sendLock
    void handle_complet_write(uint64_t generation, const std::error_code &error);
    void CloseSocket();
    void ArmLoginDeadline(uint64_t generation);
    void LoginTimedOut(uint64_t generation);

    const QString m_name;
    std::atomic<bool> m_scrambled {true}; // the next login's form unless digest
    rzt::LoginForm m_form = rzt::LoginForm::Plain; // the form in flight (the network thread's)
    const std::shared_ptr<CRztNetworkThread> m_thread; // outlives the context on it
    std::unique_ptr<IOContext> m_context;
    // The login's deadline, and whether its answer is still awaited (the strand's only).
    std::unique_ptr<asio::steady_timer> m_loginTimer;
    bool m_awaitingLogin = false;
    rzt::CReceiveBuffer m_buffer; // the one outstanding read's; scanned under m_stateLock
    std::atomic<uint64_t> m_generation {0}; // a new one per Open: completions of an older socket are dropped
    std::atomic<bool> m_socketOpen {false}; // connected and not yet closed
    std::atomic<bool> m_loginPhase {false}; // the next read is the login answer
    bool m_readsItself = false; // the socket reads without blocking (the strand's only)
    // The read handler's hold on the state lock and the socket's generation while a scan runs
    // (the strand's only).
    std::unique_lock<std::recursive_mutex> *m_scanLock = nullptr;
    uint64_t m_scanGeneration = 0;
    CRztDeliveryGate m_gate; // passed by every stretch that reaches the owner

    std::mutex m_sendLock; // guards m_queue and m_writing
    std::deque<QByteArray> m_queue;
    bool m_writing = false;

    std::mutex m_waitLock; // guards m_answerPending
    std::condition_variable m_waitCondition;
    bool m_answerPending = false;
    std::atomic<bool> m_answered {false};
    std::atomic<bool> m_polling {false}; // a PollingMsg runs
};
