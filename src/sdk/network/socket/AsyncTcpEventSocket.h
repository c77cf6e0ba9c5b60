#pragma once

// The event connection (kind 2): live events, alarms, record status, event and log searches, PTZ
// and two-way audio on one connection that stays open. Every packet the device sends on it is
// delivered, one callback per packet; a COMMAND "4" request sends a keep-alive at once. Written
// once over its connection base, so the direct class here and the relay class share it.
#include "AsyncTcpSocket.h"
#include "RoutedSocket.h"

#define DOROZE_EVENT_ROUTE(name, builder, code) \
    bool send_req_##name(const NVKeyValueMap &request, void *payload, void *extra) \
    { \
        return this->send_built(&clsDorozeBaseSocket::make_pkt_req_##builder, code, request, payload, extra); \
    }

template<class Base>
class clsDorozeEventSocketT : public clsDorozeRoutedSocket<Base>
{
public:
    using clsDorozeRoutedSocket<Base>::clsDorozeRoutedSocket;

    // Frees `payload` (array delete) on every path.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override
    {
        return this->routed_request(request, payload, extra, 0, [&](uint32_t command) {
            switch (static_cast<int32_t>(command)) {
            case 0x4:
                return this->send_req_keep_alive();
#define ROUTE(code, name) \
    case code: \
        return send_req_##name(request, payload, extra);
                ROUTE(0x1100, 2way_audio)
                ROUTE(0x2100, event_list)
                ROUTE(0x2101, event_count)
                ROUTE(0x2102, va_event_search)
                ROUTE(0x2300, pos_text_search)
                ROUTE(0x2400, system_log)
                ROUTE(0x5000, live_event)
                ROUTE(0x5001, alarm_inout_status)
                ROUTE(0x5002, record_status)
                ROUTE(0x5003, event_trigger)
                ROUTE(0x5200, alarmout_control)
                ROUTE(0x5201, alert_confirm)
                ROUTE(0x6000, ptz_control)
#undef ROUTE
            default:
                return false;
            }
        });
    }

    void pre_process_recv_packet(const char *packet) override
    {
        if (!packet)
            return;
        Base::pre_process_recv_packet(packet);
    }

    DOROZE_EVENT_ROUTE(2way_audio, 2way_audio, 0x1100)
    DOROZE_EVENT_ROUTE(event_list, eventlist, 0x2100)
    DOROZE_EVENT_ROUTE(event_count, eventcount, 0x2101)
    DOROZE_EVENT_ROUTE(va_event_search, va_event_search, 0x2102)
    DOROZE_EVENT_ROUTE(pos_text_search, pos_text_search, 0x2300)
    DOROZE_EVENT_ROUTE(system_log, system_log, 0x2400)
    DOROZE_EVENT_ROUTE(live_event, live_event, 0x5000)
    DOROZE_EVENT_ROUTE(alarm_inout_status, alarm_inout_status, 0x5001)
    DOROZE_EVENT_ROUTE(record_status, record_status, 0x5002)
    DOROZE_EVENT_ROUTE(event_trigger, event_trigger, 0x5003)
    DOROZE_EVENT_ROUTE(alarmout_control, alarmout_control, 0x5200)
    DOROZE_EVENT_ROUTE(alert_confirm, alert_confirm, 0x5201)
    DOROZE_EVENT_ROUTE(ptz_control, ptz_control, 0x6000)
};

#undef DOROZE_EVENT_ROUTE

class clsDorozeAsyncTcpEventSocket final : public clsDorozeEventSocketT<clsDorozeAsyncTcpSocket>
{
public:
    clsDorozeAsyncTcpEventSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index)
        : clsDorozeEventSocketT<clsDorozeAsyncTcpSocket>(device_id, kind, io, socket_index)
    {
        set_socket_connect_type(SOCKET_CONNECT_DIRECT);
    }
};
