#pragma once

// The login connection (kind 5): a probe with blanked credentials, whose answer names the form of
// login the device expects (a selector byte, and for the digest form perhaps a nonce), then the
// login proper in that form. The probe's answer is handled here and never reported; the caller
// gets the answer to the second request. Every login answer's session id is stored and announced
// through the session-id notice before anything else happens with it.
//
// Written once over its connection base, so the direct class here and a relay class over the
// relay base share it. `Base` provides what clsDorozeAsyncTcpSocket does: the receive buffer
// (m_rx, m_rxLength), the generations, read_packet(), queue_write() and send_req_keep_alive().
//
// Transport policy:
// - The device picks plain login with selectors 0, 1 and 4 alike. Selector 4 names a secure login,
//   but no secure transport exists here: it gets the plain packet, as the devices expect, and
//   nothing calls it secure. A request with USE_SSL "TRUE" is refused and nothing is written.
// - A probe's answer that cannot be acted on (a selector above 4, a payload too short for the
//   offsets read, a digest block of no known form) is dropped, reported "FAILED" for the login at
//   once and the connection is closed: the caller expects one answer or a failure, not a stall.
// - disconnect() always closes.
#include "Answers.h"
#include "AsyncTcpSocket.h"
#include "Framing.h"
#include "Login.h"

#include <atomic>
#include <cstring>
#include <mutex>

template<class Base>
class clsDorozeLoginSocketT : public Base
{
public:
    using Base::Base;

    bool is_use_ssl() const { return m_useSsl; }
    void set_use_ssl(bool on) { m_useSsl = on; }

    // Frees `payload` (array delete) on every path; a refusal is reported after the request mutex
    // is released.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override
    {
        bool result = false;
        uint32_t command = 0;
        {
            std::lock_guard<std::mutex> requestLock(this->m_requestMutex);
            const auto found = request.find("COMMAND");
            if (found != request.end()) {
                command = StdUtil::getStdUint(found->second);
                const auto ssl = request.find("USE_SSL");
                const bool useSsl = ssl != request.end() && ssl->second == "TRUE";
                if (command == doroze::kLoginCode)
                    m_useSsl = useSsl;
                // A secure login cannot be carried out: refused before anything is opened.
                if (!(command == doroze::kLoginCode && useSsl)) {
                    bool connected = false;
                    {
                        std::lock_guard<std::mutex> connectLock(this->m_connectMutex);
                        if (!this->socket_is_open() && this->defer_from_io_thread(request, payload, extra))
                            return true;
                        if (!this->socket_is_open())
                            this->connect(this->get_address(), this->get_port(), NVKeyValueMap());
                        connected = this->is_connected();
                    }
                    if (connected && command == doroze::kLoginCode)
                        result = send_req_login_type(request, payload, extra);
                }
            }
            delete_nv_pkt<char>(static_cast<char *>(payload));
        }
        if (!result)
            report_failure(command | doroze::kAnswerFlag);
        return result;
    }

    bool send_req_login_type(const NVKeyValueMap &request, void *payload, void *extra)
    {
        if (m_useSsl || !this->socket_is_open() || !this->is_connected() || !payload)
            return false;
        {
            std::lock_guard<std::mutex> lock(m_savedMutex);
            memcpy(m_saved, payload, doroze::kLoginPayloadLength);
        }
        std::shared_ptr<clsBuffer> packet = this->make_pkt_req_dummy_login(request, payload, extra);
        if (!packet)
            return false;
        this->reset_send_timer();
        m_probeAnswered = false;
        write_login(std::move(packet));
        return true;
    }

    // The second step; called on the strand with the saved payload, under m_savedMutex.
    bool send_req_login(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return send_second(&clsDorozeBaseSocket::make_pkt_req_login, request, payload, extra);
    }
    bool send_req_zovero_type_login(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return send_second(&clsDorozeBaseSocket::make_pkt_req_zovero_type_login, request, payload, extra);
    }
    bool send_req_MD5_login(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return send_second(&clsDorozeBaseSocket::make_pkt_req_MD5_login, request, payload, extra);
    }
    // The plain packet: see the transport policy above.
    bool send_req_SSL_login(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return send_second(&clsDorozeBaseSocket::make_pkt_req_login, request, payload, extra);
    }

    void process_send_req_login(const std::error_code &error, unsigned long bytes)
    {
        this->process_send_packet(error, bytes);
        if (error)
            this->send_callback_ex_without_pkt(error, doroze::kLoginCode);
    }

    void pre_process_recv_packet(const char *packet) override
    {
        if (!packet)
            return;
        const auto *bytes = reinterpret_cast<const uint8_t *>(packet);
        if (doroze::readU32(bytes) == doroze::kAnswerLogin) {
            // The cutter guarantees the stated payload; the id field is 40 bytes at most.
            const uint32_t length = doroze::readU32(bytes + 4);
            const char *text = packet + doroze::kPacketHeaderLength;
            const std::string session(text, strnlen(text, length < kSessionField ? length : kSessionField));
            this->set_session_id(session);
            std::lock_guard<std::mutex> lock(this->m_callbackMutex);
            if (this->m_sessionIdNotify)
                this->m_sessionIdNotify(session);
        }
        Base::pre_process_recv_packet(packet);
    }

    void process_read_packet(const std::error_code &error, unsigned long bytes) override
    {
        const uint64_t generation = this->m_generation;
        if (error) {
            this->disconnect_generation(generation);
            return;
        }
        this->m_rxLength += bytes;
        size_t offset = 0;
        for (;;) {
            const doroze::CutResult cut = doroze::cutFrame(this->m_rx.data() + offset, this->m_rxLength - offset);
            if (cut.status == doroze::CutStatus::NeedMore)
                break;
            if (cut.status == doroze::CutStatus::Oversize) {
                const std::error_code tooLarge = asio::error::message_size;
                this->set_error_message(tooLarge.value(), tooLarge.message());
                this->m_rxLength = 0;
                this->disconnect_generation(generation);
                return;
            }
            const char *packet = reinterpret_cast<const char *>(this->m_rx.data() + offset);
            pre_process_recv_packet(packet);
            if (cut.command == doroze::kAnswerLogin && !m_probeAnswered) {
                const bool sent = answer_probe(reinterpret_cast<const uint8_t *>(packet), cut.payloadLength);
                m_probeAnswered = true;
                offset += cut.frameLength;
                if (!sent) {
                    this->m_rxLength = 0;
                    report_failure(doroze::kAnswerLogin);
                    this->disconnect_generation(generation);
                    return;
                }
            } else {
                const bool plain = cut.command == doroze::kAnswerLogin || cut.command == doroze::kAnswerKeepAlive
                    || (cut.command >= 0x80001000u && cut.command <= 0x80001002u);
                if (!plain)
                    this->send_req_keep_alive();
                this->send_callback_ex(std::error_code(), packet);
                offset += cut.frameLength;
            }
            if (generation != this->m_generation)
                return;
        }
        if (offset) {
            memmove(this->m_rx.data(), this->m_rx.data() + offset, this->m_rxLength - offset);
            this->m_rxLength -= offset;
        }
        if (this->m_connected && generation == this->m_generation)
            this->read_packet();
    }

protected:
    static constexpr uint32_t kSessionField = 40;

    void report_failure(uint32_t code)
    {
        NVKeyValueMap notice = this->create_res_kv_map(false, code);
        this->send_callback(notice, nullptr);
    }

    // The probe's answer: picks and sends the second step. False when the answer cannot be acted
    // on (nothing sent). Reads nothing beyond `length` payload bytes.
    bool answer_probe(const uint8_t *packet, uint32_t length)
    {
        const doroze::ProbeAnswer answer = doroze::readProbeAnswer(packet, length);
        if (!answer.usable)
            return false;
        const NVKeyValueMap empty;
        std::lock_guard<std::mutex> lock(m_savedMutex);
        switch (answer.selector) {
        case 0:
        case 1:
            send_req_login(empty, m_saved, nullptr);
            break;
        case 2:
            send_req_zovero_type_login(empty, m_saved, nullptr);
            break;
        case 3:
            m_saved[72] = 1; // the digest marker; the builder copies it
            send_req_MD5_login(empty, m_saved, answer.withNonce ? const_cast<uint8_t *>(answer.nonce) : nullptr);
            break;
        default:
            send_req_SSL_login(empty, m_saved, nullptr);
            break;
        }
        return true;
    }

    bool send_second(std::shared_ptr<clsBuffer> (clsDorozeBaseSocket::*builder)(const NVKeyValueMap &, void *, void *),
                     const NVKeyValueMap &request, void *payload, void *extra)
    {
        if (m_useSsl || !this->socket_is_open() || !this->is_connected())
            return false;
        std::shared_ptr<clsBuffer> packet = (this->*builder)(request, payload, extra);
        if (!packet)
            return false;
        this->reset_send_timer();
        write_login(std::move(packet));
        return true;
    }

    void write_login(std::shared_ptr<clsBuffer> packet)
    {
        auto self = std::static_pointer_cast<clsDorozeLoginSocketT>(this->shared_from_this());
        this->queue_write(std::move(packet), [self](const std::error_code &error, unsigned long bytes) {
            self->process_send_req_login(error, bytes);
        });
    }

    std::atomic<bool> m_useSsl {false};
    // Set while no probe is outstanding (also before the first), so that a login answer nobody
    // probed for is reported, not answered with a login built from an empty saved payload.
    std::atomic<bool> m_probeAnswered {true};
    // The last login request's payload: written by request_command, read and changed in place by
    // the second step on the strand; m_savedMutex guards it, so a new request cannot change it
    // while the second step is built from it. It holds credentials: wiped on destruction.
    std::mutex m_savedMutex;
    uint8_t m_saved[doroze::kLoginPayloadLength] = {};

public:
    ~clsDorozeLoginSocketT() override
    {
        volatile uint8_t *wipe = m_saved;
        for (uint32_t i = 0; i < doroze::kLoginPayloadLength; ++i)
            wipe[i] = 0;
    }
};

class clsDorozeAsyncTcpLoginSocket final : public clsDorozeLoginSocketT<clsDorozeAsyncTcpSocket>
{
public:
    clsDorozeAsyncTcpLoginSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index)
        : clsDorozeLoginSocketT<clsDorozeAsyncTcpSocket>(device_id, kind, io, socket_index)
    {
        set_socket_connect_type(SOCKET_CONNECT_DIRECT);
    }
};
