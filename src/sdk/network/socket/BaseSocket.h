#pragma once

// What every connection kind shares: identity, callbacks, timers, the receive buffer, the
// connect-header claim, the response map and the request builders.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>

#include "Framing.h"
#include "NVNetwork.h"
#include "Utilities.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace noncopyable_ {
class noncopyable
{
protected:
    noncopyable() = default;
    ~noncopyable() = default;
    noncopyable(const noncopyable &) = delete;
    noncopyable &operator=(const noncopyable &) = delete;
};
} // namespace noncopyable_

#define DOROZE_BUILDER(name) \
    std::shared_ptr<clsBuffer> make_pkt_req_##name(const NVKeyValueMap &request, void *payload, void *extra);

class clsDorozeBaseSocket : public clsDorozeSocketIF, private noncopyable_::noncopyable
{
public:
    clsDorozeBaseSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index);
    virtual ~clsDorozeBaseSocket();

    void destroy() override;
    void set_address(std::string address) override;
    std::string get_address() const override;
    void set_port(unsigned short port) override;
    unsigned short get_port() const override;
    eSocketConnectType get_socket_connect_type() override;
    eSocketType get_socket_type() override;
    unsigned long get_socket_index() const override;
    void set_socket_index(unsigned long index) override;
    std::string get_session_id() const override;
    void set_session_id(std::string session_id) override;
    int get_device_id() const override;
    void set_device_id(int device_id) override;
    unsigned int get_channel() const override;
    void set_channel(unsigned int channel) override;
    void set_callback_func(ResponseCallback callback) override;
    void set_connect_notify(ConnectNotify notify) override;
    void set_disconnect_notify(DisconnectNotify notify) override;
    void set_session_id_notify(SessionIdNotify notify) override;
    void set_alive_session_norify(AliveSessionNotify notify) override;
    bool is_connected() override;
    void set_extra_data(NVKeyValueMap extra) override;

    virtual void process_send_timeout(const std::error_code &error);
    virtual void process_recv_timeout(const std::error_code &error);

    // Framing.
    std::vector<uint8_t> get_connect_hdr() const;
    apiPacketHeader_ get_pkt_hdr() const;
    bool is_sended_connect_hdr();
    // True when the caller's packet is the one to carry the connect header: decided and marked at
    // build time under the connect-header mutex, so that no two packets of one connection carry
    // it (a second header mid-stream mis-frames the device). disconnect() releases it.
    bool claim_connect_hdr();
    void release_connect_hdr();

    void reset_send_timer();
    // Moves the receive time-out to 30 s from now.
    void reset_recv_timer();
    void cancle_send_timer();

    std::vector<std::string> cvtDomainToIP(const std::string &name);
    std::string cvtConnectableAddress(const std::string &host, unsigned short port);

    NVKeyValueMap create_res_kv_map(bool success, unsigned int command);
    void send_callback(NVKeyValueMap &response, void *data);
    void send_callback_ex(const std::error_code &error, const char *frame);
    void send_callback_ex_without_pkt(const std::error_code &error, unsigned int command);
    void set_error_message(int code, const std::string &message);
    std::string get_error_message() const;

    // Builders: one whole packet per call, or empty for a null payload.
    std::shared_ptr<clsBuffer> make_pkt_req_keep_alive();
    DOROZE_BUILDER(dummy_login)
    DOROZE_BUILDER(login)
    DOROZE_BUILDER(zovero_type_login)
    DOROZE_BUILDER(MD5_login)
    DOROZE_BUILDER(device_info)
    DOROZE_BUILDER(media_info)
    DOROZE_BUILDER(satellite_state)
    DOROZE_BUILDER(channel_config)
    DOROZE_BUILDER(device_config)
    DOROZE_BUILDER(division_control)
    DOROZE_BUILDER(filelist)
    DOROZE_BUILDER(file_control)
    DOROZE_BUILDER(Dxau_Login)
    DOROZE_BUILDER(Arm_Status)
    DOROZE_BUILDER(Arm_Ctrl)
    DOROZE_BUILDER(frame)
    DOROZE_BUILDER(2way_audio)
    DOROZE_BUILDER(timeline)
    DOROZE_BUILDER(eventlist)
    DOROZE_BUILDER(eventcount)
    DOROZE_BUILDER(va_event_search)
    DOROZE_BUILDER(thumbnail)
    DOROZE_BUILDER(pos_text_search)
    DOROZE_BUILDER(system_log)
    DOROZE_BUILDER(playback_control)
    DOROZE_BUILDER(backup_size)
    DOROZE_BUILDER(backup_control)
    DOROZE_BUILDER(backup_data)
    DOROZE_BUILDER(disk_info)
    DOROZE_BUILDER(disk_control)
    DOROZE_BUILDER(live_event)
    DOROZE_BUILDER(alarm_inout_status)
    DOROZE_BUILDER(record_status)
    DOROZE_BUILDER(event_trigger)
    DOROZE_BUILDER(alarmout_control)
    DOROZE_BUILDER(alert_confirm)
    DOROZE_BUILDER(update_firmware)
    DOROZE_BUILDER(ptz_control)
    DOROZE_BUILDER(overlap_info)
    DOROZE_BUILDER(push_control)
    DOROZE_BUILDER(cam_status)
    DOROZE_BUILDER(cam_config)
    DOROZE_BUILDER(config_import)
    DOROZE_BUILDER(config_export)
    DOROZE_BUILDER(cam_list)
    DOROZE_BUILDER(cam_register)
    DOROZE_BUILDER(shell_cmd)

    // Any row of the command table by its code; empty for a null payload or an unknown code.
    std::shared_ptr<clsBuffer> make_pkt_req_by_code(uint32_t code, const void *payload);

protected:
    void set_socket_connect_type(eSocketConnectType type);

    asio::io_service &m_io;
    const eSocketType m_kind;
    const std::string m_kindText;

    // Touched only on the strand: the bytes read and not yet handed on, m_rxLength of them from
    // m_rxStart on. Only the direct connection's own reader moves m_rxStart; the readers that
    // override it keep it at 0 and their bytes at the front.
    std::vector<uint8_t> m_rx;
    size_t m_rxStart = 0;
    size_t m_rxLength = 0;

    // Calls on the asio timer and socket objects, which asio does not make safe from two threads
    // at once. Never held while calling out.
    mutable std::mutex m_ioObjectsMutex;
    asio::steady_timer m_sendTimer;
    asio::steady_timer m_recvTimer;
    asio::io_service::strand m_strand;

    // Ends the receive time-out's wait (m_ioObjectsMutex held): its completion is stale.
    void cancel_recv_timer_locked();

    std::atomic<bool> m_connected {false};
    std::atomic<bool> m_connecting {false};
    std::atomic<bool> m_disconnecting {false};
    std::atomic<bool> m_connectFinished {false};

    // Identity: set by callers and the manager, the session id also on I/O threads.
    mutable std::mutex m_identityMutex;
    unsigned long m_index;
    std::string m_indexText;
    std::string m_sessionId;
    int m_deviceId;
    std::string m_deviceIdText;
    unsigned int m_channel = 0;
    int m_lastErrorCode = 0;
    std::string m_lastErrorMessage;
    eSocketConnectType m_connectType = SOCKET_CONNECT_DIRECT;
    std::string m_connectTypeText;
    std::string m_address;
    unsigned short m_port = 0;
    std::string m_portText;
    NVKeyValueMap m_extra;

    std::mutex m_connectionMutex; // held by the kinds' connect() and disconnect()

    std::mutex m_callbackMutex; // guards the five callbacks
    // Shared, so that a delivery takes it under the mutex without copying the function (an
    // allocation for every frame of a live stream); it runs outside the mutex and may replace itself.
    std::shared_ptr<const ResponseCallback> m_response;
    ConnectNotify m_connectNotify;
    DisconnectNotify m_disconnectNotify;
    AliveSessionNotify m_aliveNotify;
    SessionIdNotify m_sessionIdNotify;

    const uint32_t m_connectHeaderLength = doroze::kConnectHeaderLength;
    const uint32_t m_packetHeaderLength = doroze::kPacketHeaderLength;
    const uint32_t m_discoveryHeaderLength = doroze::kDiscoveryHeaderLength;

    std::mutex m_requestMutex; // each kind's request_command holds it for the whole request

    std::mutex m_connectHeaderMutex;
    std::atomic<bool> m_connectHeaderSent {false};

private:
    // The receive time-out moves with every read, but its timer is armed only when none waits and
    // re-armed when it fires before the deadline: moving a waiting timer cancels its wait, and
    // each cancelled wait woke another I/O thread for nothing, once per read of a live stream.
    void arm_recv_timer_locked();
    void recv_timer_fired(const std::error_code &error, uint64_t wait);
    std::chrono::steady_clock::time_point m_recvDeadline; // m_ioObjectsMutex
    bool m_recvTimerWaiting = false; // m_ioObjectsMutex
    uint64_t m_recvTimerWait = 0; // m_ioObjectsMutex: the current wait's number

    std::shared_ptr<clsBuffer> framePayload(uint32_t code, const void *payload);
    std::shared_ptr<clsBuffer> realLogin(void *payload, bool zovero);

    // The answer map of received frames, kept from one delivery to the next: built afresh it cost
    // a dozen nodes and strings for every frame of a live stream. Each delivery brings it back to
    // exactly the keys and values a fresh map has (what a callback added, removed or changed is
    // undone), so callers see no difference. Used only by the delivery that holds
    // m_frameResponseLent; one that starts meanwhile (from a callback, or on another thread) builds
    // a map of its own.
    // Also records the error as set_error_message does; returns the device id, read under the
    // same lock.
    int fill_frame_response(bool success, uint32_t command, int code, const std::string &text);
    void call_response(int device, NVKeyValueMap &response, void *data);
    std::atomic<bool> m_frameResponseLent {false};
    NVKeyValueMap m_frameResponse;
    uint32_t m_frameCommand = 0; // the command and error code whose texts are kept below
    std::string m_frameCommandText;
    int m_frameCode = 0;
    std::string m_frameCodeText;
};

#undef DOROZE_BUILDER
