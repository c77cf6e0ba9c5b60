#pragma once

// The request frame that the event, export and search kinds share over any connection base
// (direct now; the relay base provides the same members): read COMMAND, refuse without a session
// id, connect on demand, route, free the payload, and report a refusal. The refusal goes out after
// the request mutex is released, so a response callback may issue the next request at once.
//
// `Base` provides m_requestMutex, m_connectMutex, socket_is_open(), connect(), is_connected(),
// queue_write() and process_send_packet(), as clsDorozeAsyncTcpSocket does.
#include "BaseSocket.h"
#include "Framing.h"

#include <functional>
#include <memory>
#include <mutex>

template<class Base>
class clsDorozeRoutedSocket : public Base
{
public:
    using Base::Base;

protected:
    using Builder = std::shared_ptr<clsBuffer> (clsDorozeBaseSocket::*)(const NVKeyValueMap &, void *, void *);

    // `route` sends the request for a code and returns its result; false for a code it does not
    // route. `frameSubKind` is ORed into the code of a refused frame request (0x1000).
    bool routed_request(const NVKeyValueMap &request, void *payload, void *extra, uint32_t frameSubKind,
                        const std::function<bool(uint32_t)> &route)
    {
        bool result = false;
        uint32_t command = 0;
        uint32_t subKind = 0;
        {
            std::lock_guard<std::mutex> requestLock(this->m_requestMutex);
            const auto found = request.find("COMMAND");
            if (found != request.end()) {
                command = StdUtil::getStdUint(found->second);
                if (command == 0x1000)
                    subKind = frameSubKind;
                if (!this->get_session_id().empty()) {
                    bool connected = false;
                    {
                        std::lock_guard<std::mutex> connectLock(this->m_connectMutex);
                        if (!this->socket_is_open() && this->defer_from_io_thread(request, payload, extra))
                            return true;
                        if (!this->socket_is_open())
                            this->connect(this->get_address(), this->get_port(), NVKeyValueMap());
                        connected = this->is_connected();
                    }
                    if (connected)
                        result = route(command);
                }
            }
            delete_nv_pkt<char>(static_cast<char *>(payload));
        }
        if (!result) {
            NVKeyValueMap notice = this->create_res_kv_map(false, command | subKind | doroze::kAnswerFlag);
            this->send_callback(notice, nullptr);
        }
        return result;
    }

    // One send operation: nothing on a closed connection or for a packet not built; otherwise the
    // whole packet is queued, and a failed write closes the connection and is then reported for
    // `code` (the plain request code).
    bool send_built(Builder builder, uint32_t code, const NVKeyValueMap &request, void *payload, void *extra)
    {
        if (!this->socket_is_open() || !this->is_connected())
            return false;
        std::shared_ptr<clsBuffer> packet = (this->*builder)(request, payload, extra);
        if (!packet)
            return false;
        this->reset_send_timer();
        auto self = std::static_pointer_cast<clsDorozeRoutedSocket>(this->shared_from_this());
        this->queue_write(std::move(packet), [self, code](const std::error_code &error, unsigned long bytes) {
            self->complete_send(error, bytes, code);
        });
        return true;
    }

    void complete_send(const std::error_code &error, unsigned long bytes, uint32_t code)
    {
        this->process_send_packet(error, bytes);
        if (error)
            this->send_callback_ex_without_pkt(error, code);
    }
};
