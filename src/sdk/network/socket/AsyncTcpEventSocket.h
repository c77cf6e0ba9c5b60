#pragma once

// The event connection (kind 2, direct): live events, alarms, record status, event and log
// searches, PTZ and two-way audio on one connection that stays open. Every packet the device
// sends on it is delivered, one callback per packet; a COMMAND "4" request sends a keep-alive at
// once.
#include "AsyncTcpSocket.h"
#include "RoutedSocket.h"

#define DOROZE_EVENT_ROUTE(name) bool send_req_##name(const NVKeyValueMap &request, void *payload, void *extra);

class clsDorozeAsyncTcpEventSocket : public clsDorozeRoutedSocket<clsDorozeAsyncTcpSocket>
{
public:
    clsDorozeAsyncTcpEventSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index);
    ~clsDorozeAsyncTcpEventSocket() override;

    // Frees `payload` (array delete) on every path.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override;
    void pre_process_recv_packet(const char *packet) override;

    DOROZE_EVENT_ROUTE(2way_audio)
    DOROZE_EVENT_ROUTE(event_list)
    DOROZE_EVENT_ROUTE(event_count)
    DOROZE_EVENT_ROUTE(va_event_search)
    DOROZE_EVENT_ROUTE(pos_text_search)
    DOROZE_EVENT_ROUTE(system_log)
    DOROZE_EVENT_ROUTE(live_event)
    DOROZE_EVENT_ROUTE(alarm_inout_status)
    DOROZE_EVENT_ROUTE(record_status)
    DOROZE_EVENT_ROUTE(event_trigger)
    DOROZE_EVENT_ROUTE(alarmout_control)
    DOROZE_EVENT_ROUTE(alert_confirm)
    DOROZE_EVENT_ROUTE(ptz_control)
};

#undef DOROZE_EVENT_ROUTE
