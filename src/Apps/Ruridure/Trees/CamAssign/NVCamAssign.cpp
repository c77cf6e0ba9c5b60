#include "NVCamAssign.h"

#include "Utilities.h" // clsBuffer

#include <QLoggingCategory>

#include <asio.hpp>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

Q_LOGGING_CATEGORY(lcCamAssign, "ruridure.camassign", QtWarningMsg)

class NVCamAssign::Impl
{
public:
    using Callback = NVCamAssign::Callback;
    explicit Impl(Callback callback);
    ~Impl();

    void reqAssignCam(const char *address, int port, const char *userId, const char *password,
                      const std::vector<apiCameraReg_> &cameras);
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer);
    std::string GetSessionID() const;
    void SetSessionID(char *sessionId);
    uint32_t GetSequenceID() const { return m_sequence.load(); }
    uint32_t GetNextSequenceID() { return ++m_sequence; }
    unsigned long procCamRegResponse(apiPacketHeader_ *&header, const char *&data, unsigned long size);

private:
    struct Request
    {
        asio::ip::tcp::endpoint endpoint;
        std::string userId;
        std::string password;
        std::string address;
        int port = 0;
        std::vector<apiCameraReg_> cameras;
    };

    // One 64-bit word: the exchange's serial above, its state in the low byte. Accepting a request
    // is one compare-exchange of both; a handler's report applies only while its serial is current,
    // so a report of a replaced connection is dropped.
    static uint64_t pack(uint64_t serial, int state) { return serial << 8 | uint64_t(state & 0xff); }
    static int stateOf(uint64_t word) { return int(word & 0xff); }
    static uint64_t serialOf(uint64_t word) { return word >> 8; }
    // Sets the state and calls the callback, when `serial` is still the current exchange.
    void report(uint64_t serial, CAM_ASSIGN_RESPONSE_CODE code);
    void notify(CAM_ASSIGN_RESPONSE_CODE code);

    // Strand handlers; each drops itself when its serial is no longer the active one.
    void startExchange(uint64_t serial, std::shared_ptr<Request> request);
    void handle_connect(uint64_t serial, const std::error_code &error);
    void reqLogin(uint64_t serial);
    void handle_send_login_complet(uint64_t serial, const std::error_code &error);
    void reqCamRegister(uint64_t serial);
    void handle_complet_write(uint64_t serial, const std::error_code &error);
    void startRead(uint64_t serial);
    void handle_complet_read(uint64_t serial, std::shared_ptr<std::array<uint8_t, 4096>> chunk,
                             const std::error_code &error, std::size_t bytes);
    void handle_process_data(uint64_t serial);
    // Ends the exchange with a network failure (3) or a failed connect (4): closes the socket.
    void fail(uint64_t serial, CAM_ASSIGN_RESPONSE_CODE code);
    void armTimer(uint64_t serial, std::chrono::milliseconds after, CAM_ASSIGN_RESPONSE_CODE code);
    void write(uint64_t serial, std::shared_ptr<clsBuffer> buffer,
               void (Impl::*done)(uint64_t, const std::error_code &));

    // Declared first so it is destroyed last: the socket, timer and strand belong to it.
    asio::io_context m_io;
    std::vector<std::thread> m_threads;
    asio::executor_work_guard<asio::io_context::executor_type> m_work;
    asio::strand<asio::io_context::executor_type> m_strand;

    // Strand only.
    std::shared_ptr<asio::ip::tcp::socket> m_connection;
    asio::steady_timer m_timer;
    std::vector<uint8_t> m_received; // bytes received and not yet taken
    std::shared_ptr<Request> m_request;
    std::shared_ptr<clsBuffer> m_sendBuffer; // alive until the write that reads it ends
    uint64_t m_activeSerial = 0; // the exchange the handlers serve; 0 after it ended
    bool m_awaitingLogin = false;

    std::atomic<uint64_t> m_serialState {0};
    std::atomic<uint64_t> m_nextSerial {0};
    std::atomic<uint32_t> m_sequence {0};
    std::atomic<int64_t> m_connectTimeoutMs {5000};
    std::atomic<int64_t> m_answerTimeoutMs {10000};
    mutable std::mutex m_sessionLock; // guards m_sessionId
    std::string m_sessionId;
    const Callback m_callback;
};

namespace {

bool acceptsRequest(int state)
{
    switch (state) {
    case CAM_ASSIGN_IDLE:
    case CAM_ASSIGN_NETWORK_ERROR:
    case CAM_ASSIGN_CONNECT_FAILED:
    case CAM_ASSIGN_LOGIN_FAILED:
    case CAM_ASSIGN_REGISTER_OK:
    case CAM_ASSIGN_REGISTER_FAILED:
        return true;
    default:
        return false;
    }
}

} // namespace

NVCamAssign::Impl::Impl(Callback callback)
    : m_work(asio::make_work_guard(m_io))
    , m_strand(asio::make_strand(m_io))
    , m_timer(m_io)
    , m_callback(std::move(callback))
{
    m_threads.emplace_back([this] {
        // A handler that throws must not end the client: the service is reset and run again until
        // the destructor stops it.
        for (;;) {
            try {
                m_io.run();
                return;
            } catch (const std::exception &error) {
                qCWarning(lcCamAssign) << "an I/O handler failed:" << error.what();
                m_io.restart();
            }
        }
    });
}

NVCamAssign::Impl::~Impl()
{
    m_io.stop();
    for (std::thread &thread : m_threads)
        thread.join();
    // What the stopped service still holds (handlers, the socket) goes with the members; no
    // handler runs any more, so the callback is never called again.
}

void NVCamAssign::Impl::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer)
{
    m_connectTimeoutMs = connect.count();
    m_answerTimeoutMs = answer.count();
}

std::string NVCamAssign::Impl::GetSessionID() const
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    return m_sessionId;
}

void NVCamAssign::Impl::SetSessionID(char *sessionId)
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    m_sessionId = sessionId ? std::string(sessionId, strnlen(sessionId, CamAssignWire::kSessionIdSize)) : std::string();
}

void NVCamAssign::Impl::notify(CAM_ASSIGN_RESPONSE_CODE code)
{
    if (m_callback)
        m_callback(code, nullptr);
}

void NVCamAssign::Impl::report(uint64_t serial, CAM_ASSIGN_RESPONSE_CODE code)
{
    uint64_t word = m_serialState.load();
    do {
        if (serialOf(word) != serial)
            return; // a newer request replaced this exchange
    } while (!m_serialState.compare_exchange_weak(word, pack(serial, code)));
    notify(code);
}

void NVCamAssign::Impl::reqAssignCam(const char *address, int port, const char *userId, const char *password,
                                     const std::vector<apiCameraReg_> &cameras)
{
    auto request = std::make_shared<Request>();
    request->address = address ? address : "";
    request->userId = userId ? userId : "";
    request->password = password ? password : "";
    request->port = port;
    request->cameras = cameras;

    // Numeric addresses only; no code names a bad address, so the nearest one is reported here and
    // the state and any exchange under way stay as they are.
    std::error_code parseError;
    const asio::ip::address ip = asio::ip::make_address(request->address, parseError);
    if (parseError) {
        qCWarning(lcCamAssign) << "not an IP address:" << QString::fromStdString(request->address);
        notify(CAM_ASSIGN_CONNECT_FAILED);
        return;
    }
    // A credential cut to its field could never log in, and would put part of the secret on the wire.
    if (request->userId.size() > CamAssignWire::kCredentialSize
        || request->password.size() > CamAssignWire::kCredentialSize) {
        qCWarning(lcCamAssign) << "a user id or password longer than the protocol carries";
        notify(CAM_ASSIGN_LOGIN_FAILED);
        return;
    }
    request->endpoint = asio::ip::tcp::endpoint(ip, uint16_t(port));

    uint64_t word = m_serialState.load();
    uint64_t serial = 0;
    for (;;) {
        if (!acceptsRequest(stateOf(word))) {
            if (m_serialState.compare_exchange_weak(word, pack(serialOf(word), CAM_ASSIGN_BUSY))) {
                notify(CAM_ASSIGN_BUSY);
                return;
            }
            continue;
        }
        serial = serialOf(word) + 1;
        if (m_serialState.compare_exchange_weak(word, pack(serial, CAM_ASSIGN_CONNECTING)))
            break;
    }
    notify(CAM_ASSIGN_CONNECTING);
    asio::post(m_strand, [this, serial, request] { startExchange(serial, request); });
}

void NVCamAssign::Impl::startExchange(uint64_t serial, std::shared_ptr<Request> request)
{
    // The previous connection goes now; its pending operations end aborted and find their serial
    // stale, and what it left unread is not this exchange's.
    if (m_connection) {
        std::error_code ignored;
        m_connection->close(ignored);
    }
    m_timer.cancel();
    m_received.clear();
    m_request = std::move(request);
    m_activeSerial = serial;
    m_awaitingLogin = false;
    m_connection = std::make_shared<asio::ip::tcp::socket>(m_io);
    std::error_code error;
    m_connection->open(m_request->endpoint.protocol(), error);
    if (error) {
        fail(serial, CAM_ASSIGN_CONNECT_FAILED);
        return;
    }
    armTimer(serial, std::chrono::milliseconds(m_connectTimeoutMs.load()), CAM_ASSIGN_CONNECT_FAILED);
    m_connection->async_connect(m_request->endpoint, asio::bind_executor(m_strand, [this, serial](std::error_code ec) {
                                    handle_connect(serial, ec);
                                }));
}

void NVCamAssign::Impl::armTimer(uint64_t serial, std::chrono::milliseconds after, CAM_ASSIGN_RESPONSE_CODE code)
{
    m_timer.expires_after(after);
    m_timer.async_wait(asio::bind_executor(m_strand, [this, serial, code](std::error_code ec) {
        if (ec || serial != m_activeSerial)
            return;
        qCWarning(lcCamAssign) << "the decoder did not answer in time";
        fail(serial, code);
    }));
}

void NVCamAssign::Impl::fail(uint64_t serial, CAM_ASSIGN_RESPONSE_CODE code)
{
    m_activeSerial = 0;
    m_timer.cancel();
    if (m_connection) {
        std::error_code ignored;
        m_connection->close(ignored);
    }
    report(serial, code);
}

void NVCamAssign::Impl::handle_connect(uint64_t serial, const std::error_code &error)
{
    if (serial != m_activeSerial)
        return;
    m_timer.cancel();
    if (error) {
        fail(serial, CAM_ASSIGN_CONNECT_FAILED);
        return;
    }
    report(serial, CAM_ASSIGN_CONNECTED);
    reqLogin(serial);
}

void NVCamAssign::Impl::write(uint64_t serial, std::shared_ptr<clsBuffer> buffer,
                              void (Impl::*done)(uint64_t, const std::error_code &))
{
    m_sendBuffer = buffer;
    asio::async_write(*m_connection, asio::buffer(buffer->GetPtr(), buffer->GetSize()),
                      asio::bind_executor(m_strand, [this, serial, buffer, done](std::error_code ec, std::size_t) {
                          (this->*done)(serial, ec);
                      }));
}

void NVCamAssign::Impl::reqLogin(uint64_t serial)
{
    auto buffer = std::make_shared<clsBuffer>(CamAssignWire::kLoginRequestSize);
    CamAssignWire::writeLogin(buffer->GetPtr(), m_request->userId, m_request->password);
    m_awaitingLogin = true;
    report(serial, CAM_ASSIGN_LOGIN_SENT);
    write(serial, buffer, &Impl::handle_send_login_complet);
}

void NVCamAssign::Impl::handle_send_login_complet(uint64_t serial, const std::error_code &error)
{
    if (serial != m_activeSerial)
        return;
    if (error) {
        fail(serial, CAM_ASSIGN_NETWORK_ERROR);
        return;
    }
    armTimer(serial, std::chrono::milliseconds(m_answerTimeoutMs.load()), CAM_ASSIGN_NETWORK_ERROR);
    startRead(serial);
}

void NVCamAssign::Impl::reqCamRegister(uint64_t serial)
{
    const std::vector<apiCameraReg_> &cameras = m_request->cameras;
    auto buffer = std::make_shared<clsBuffer>(CamAssignWire::registerSize(cameras.size()));
    const uint32_t sequence = GetNextSequenceID();
    CamAssignWire::writeRegister(buffer->GetPtr(), sequence, cameras.empty() ? nullptr : cameras.front().bytes,
                                 cameras.size());
    armTimer(serial, std::chrono::milliseconds(m_answerTimeoutMs.load()), CAM_ASSIGN_NETWORK_ERROR);
    report(serial, CAM_ASSIGN_REGISTER_SENT);
    write(serial, buffer, &Impl::handle_complet_write);
}

void NVCamAssign::Impl::handle_complet_write(uint64_t serial, const std::error_code &error)
{
    if (serial != m_activeSerial)
        return;
    if (error)
        fail(serial, CAM_ASSIGN_NETWORK_ERROR);
}

void NVCamAssign::Impl::startRead(uint64_t serial)
{
    auto chunk = std::make_shared<std::array<uint8_t, 4096>>();
    m_connection->async_read_some(
        asio::buffer(*chunk), asio::bind_executor(m_strand, [this, serial, chunk](std::error_code ec, std::size_t n) {
            handle_complet_read(serial, chunk, ec, n);
        }));
}

void NVCamAssign::Impl::handle_complet_read(uint64_t serial, std::shared_ptr<std::array<uint8_t, 4096>> chunk,
                                            const std::error_code &error, std::size_t bytes)
{
    if (serial != m_activeSerial)
        return;
    if (error || bytes == 0) {
        fail(serial, CAM_ASSIGN_NETWORK_ERROR);
        return;
    }
    m_received.insert(m_received.end(), chunk->begin(), chunk->begin() + bytes);
    handle_process_data(serial);
    if (serial == m_activeSerial && m_connection->is_open())
        startRead(serial);
}

void NVCamAssign::Impl::handle_process_data(uint64_t serial)
{
    size_t offset = 0;
    while (serial == m_activeSerial) {
        CamAssignWire::Packet packet;
        const CamAssignWire::Framing framing
            = CamAssignWire::frame(m_received.data() + offset, m_received.size() - offset, packet);
        if (framing == CamAssignWire::Framing::Incomplete)
            break;
        if (framing == CamAssignWire::Framing::Oversized) {
            qCWarning(lcCamAssign) << "the decoder announced a packet over" << CamAssignWire::kMaxPayload << "bytes";
            fail(serial, CAM_ASSIGN_NETWORK_ERROR);
            return;
        }
        offset += packet.size();
        if (m_awaitingLogin) {
            // The first packet on the connection answers the login, whatever its command.
            m_awaitingLogin = false;
            m_timer.cancel();
            const CamAssignWire::LoginAnswer answer = CamAssignWire::readLoginAnswer(packet);
            if (!answer.accepted()) {
                report(serial, CAM_ASSIGN_LOGIN_FAILED);
                continue;
            }
            {
                std::lock_guard<std::mutex> lock(m_sessionLock);
                m_sessionId = answer.sessionId;
            }
            report(serial, CAM_ASSIGN_LOGIN_OK);
            reqCamRegister(serial);
            continue;
        }
        if (packet.command == CamAssignWire::kAnswerRegister) {
            apiPacketHeader_ *header = nullptr;
            const char *data = reinterpret_cast<const char *>(packet.payload) - CamAssignWire::kPacketHeaderSize;
            procCamRegResponse(header, data, packet.size());
        }
        // Anything else is taken off whole and ignored.
    }
    if (offset)
        m_received.erase(m_received.begin(), m_received.begin() + long(offset));
}

unsigned long NVCamAssign::Impl::procCamRegResponse(apiPacketHeader_ *&, const char *&data, unsigned long size)
{
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(data);
    CamAssignWire::Packet packet;
    if (!bytes || CamAssignWire::frame(bytes, size, packet) != CamAssignWire::Framing::Complete)
        return 0;
    // A registration answer too short for its words is taken off with no code.
    const CamAssignWire::RegisterAnswer answer = CamAssignWire::readRegisterAnswer(packet);
    if (answer.complete && answer.sequence == m_sequence.load()) {
        m_timer.cancel();
        report(m_activeSerial, answer.result == 0 ? CAM_ASSIGN_REGISTER_OK : CAM_ASSIGN_REGISTER_FAILED);
    }
    return (unsigned long)packet.size();
}

// ---- The client's face: each call goes to its implementation ------------------------------------

NVCamAssign::NVCamAssign(Callback callback)
    : d(new Impl(std::move(callback)))
{ }

NVCamAssign::~NVCamAssign() = default;

void NVCamAssign::reqAssignCam(const char *address, int port, const char *userId, const char *password,
                               const std::vector<apiCameraReg_> &cameras)
{
    d->reqAssignCam(address, port, userId, password, cameras);
}

void NVCamAssign::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer)
{
    d->SetTimeouts(connect, answer);
}

std::string NVCamAssign::GetSessionID() const
{
    return d->GetSessionID();
}

void NVCamAssign::SetSessionID(char *sessionId)
{
    d->SetSessionID(sessionId);
}

uint32_t NVCamAssign::GetSequenceID() const
{
    return d->GetSequenceID();
}

uint32_t NVCamAssign::GetNextSequenceID()
{
    return d->GetNextSequenceID();
}

unsigned long NVCamAssign::procCamRegResponse(apiPacketHeader_ *&header, const char *&data, unsigned long size)
{
    return d->procCamRegResponse(header, data, size);
}
