#include "NVCamAssign.h"

#include "Utilities.h" // clsBuffer

#include <QLoggingCategory>

#include <cstring>

Q_LOGGING_CATEGORY(lcCamAssign, "ruridure.camassign")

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

NVCamAssign::NVCamAssign(Callback callback)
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

NVCamAssign::~NVCamAssign()
{
    m_io.stop();
    for (std::thread &thread : m_threads)
        thread.join();
    // What the stopped service still holds (handlers, the socket) goes with the members; no
    // handler runs any more, so the callback is never called again.
}

void NVCamAssign::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer)
{
    m_connectTimeoutMs = connect.count();
    m_answerTimeoutMs = answer.count();
}

std::string NVCamAssign::GetSessionID() const
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    return m_sessionId;
}

void NVCamAssign::SetSessionID(char *sessionId)
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    m_sessionId = sessionId ? std::string(sessionId, strnlen(sessionId, CamAssignWire::kSessionIdSize)) : std::string();
}

void NVCamAssign::notify(CAM_ASSIGN_RESPONSE_CODE code)
{
    if (m_callback)
        m_callback(code, nullptr);
}

void NVCamAssign::report(uint64_t serial, CAM_ASSIGN_RESPONSE_CODE code)
{
    uint64_t word = m_serialState.load();
    do {
        if (serialOf(word) != serial)
            return; // a newer request replaced this exchange
    } while (!m_serialState.compare_exchange_weak(word, pack(serial, code)));
    notify(code);
}

void NVCamAssign::reqAssignCam(const char *address, int port, const char *userId, const char *password,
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

void NVCamAssign::startExchange(uint64_t serial, std::shared_ptr<Request> request)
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

void NVCamAssign::armTimer(uint64_t serial, std::chrono::milliseconds after, CAM_ASSIGN_RESPONSE_CODE code)
{
    m_timer.expires_after(after);
    m_timer.async_wait(asio::bind_executor(m_strand, [this, serial, code](std::error_code ec) {
        if (ec || serial != m_activeSerial)
            return;
        qCWarning(lcCamAssign) << "the decoder did not answer in time";
        fail(serial, code);
    }));
}

void NVCamAssign::fail(uint64_t serial, CAM_ASSIGN_RESPONSE_CODE code)
{
    m_activeSerial = 0;
    m_timer.cancel();
    if (m_connection) {
        std::error_code ignored;
        m_connection->close(ignored);
    }
    report(serial, code);
}

void NVCamAssign::handle_connect(uint64_t serial, const std::error_code &error)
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

void NVCamAssign::write(uint64_t serial, std::shared_ptr<clsBuffer> buffer,
                        void (NVCamAssign::*done)(uint64_t, const std::error_code &))
{
    m_sendBuffer = buffer;
    asio::async_write(*m_connection, asio::buffer(buffer->GetPtr(), buffer->GetSize()),
                      asio::bind_executor(m_strand, [this, serial, buffer, done](std::error_code ec, std::size_t) {
                          (this->*done)(serial, ec);
                      }));
}

void NVCamAssign::reqLogin(uint64_t serial)
{
    auto buffer = std::make_shared<clsBuffer>(CamAssignWire::kLoginRequestSize);
    CamAssignWire::writeLogin(buffer->GetPtr(), m_request->userId, m_request->password);
    m_awaitingLogin = true;
    report(serial, CAM_ASSIGN_LOGIN_SENT);
    write(serial, buffer, &NVCamAssign::handle_send_login_complet);
}

void NVCamAssign::handle_send_login_complet(uint64_t serial, const std::error_code &error)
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

void NVCamAssign::reqCamRegister(uint64_t serial)
{
    const std::vector<apiCameraReg_> &cameras = m_request->cameras;
    auto buffer = std::make_shared<clsBuffer>(CamAssignWire::registerSize(cameras.size()));
    const uint32_t sequence = GetNextSequenceID();
    CamAssignWire::writeRegister(buffer->GetPtr(), sequence, cameras.empty() ? nullptr : cameras.front().bytes,
                                 cameras.size());
    armTimer(serial, std::chrono::milliseconds(m_answerTimeoutMs.load()), CAM_ASSIGN_NETWORK_ERROR);
    report(serial, CAM_ASSIGN_REGISTER_SENT);
    write(serial, buffer, &NVCamAssign::handle_complet_write);
}

void NVCamAssign::handle_complet_write(uint64_t serial, const std::error_code &error)
{
    if (serial != m_activeSerial)
        return;
    if (error)
        fail(serial, CAM_ASSIGN_NETWORK_ERROR);
}

void NVCamAssign::startRead(uint64_t serial)
{
    auto chunk = std::make_shared<std::array<uint8_t, 4096>>();
    m_connection->async_read_some(
        asio::buffer(*chunk), asio::bind_executor(m_strand, [this, serial, chunk](std::error_code ec, std::size_t n) {
            handle_complet_read(serial, chunk, ec, n);
        }));
}

void NVCamAssign::handle_complet_read(uint64_t serial, std::shared_ptr<std::array<uint8_t, 4096>> chunk,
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

void NVCamAssign::handle_process_data(uint64_t serial)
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

unsigned long NVCamAssign::procCamRegResponse(apiPacketHeader_ *&, const char *&data, unsigned long size)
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
