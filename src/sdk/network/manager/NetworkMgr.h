#pragma once

// The one object through which the device SDK uses the library: the I/O services with their
// threads, the sender threads, the socket table and the callback tables per device id.
//
// Each I/O thread runs an I/O service of its own, and a socket belongs to one of them (the one
// with the fewest sockets when it is made): a completion is handled by the thread that waited
// for it. With one service run by all threads, every completion woke another thread to wait for
// the next (0.9 thread switches per frame of a live stream, against 0.2 for a plain blocking
// read loop).
//
// Queued requests keep their order per socket: each socket has its own queue, and at most one
// sender thread works on a socket at a time (the others serve other sockets meanwhile).
//
// Who frees what: a queued item's payload belongs to the socket once its request_command is
// called; an item dropped before that (socket gone, manager stopping or destroyed) has its
// payload freed here (array delete, as the socket would).
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>

#include "NVNetwork.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class clsDorozeNetworkMgr final : public clsDorozeNetworkMgrIF
{
public:
    explicit clsDorozeNetworkMgr(unsigned int thread_count);
    ~clsDorozeNetworkMgr();
    clsDorozeNetworkMgr(const clsDorozeNetworkMgr &) = delete;
    clsDorozeNetworkMgr &operator=(const clsDorozeNetworkMgr &) = delete;

    std::shared_ptr<clsDorozeSocketIF> create_socket(int device_id, eSocketType kind,
                                                     eSocketConnectType connect_type) override;
    std::shared_ptr<clsDorozeSocketIF> get_socket(unsigned long index) override;
    void delete_socket(unsigned long index) override;
    void set_response_notify(int device_id, ResponseFunction callback, void *user) override;
    void remove_response_notify(int device_id) override;
    void set_connect_notify(int device_id, NoticeFunction callback) override;
    void remove_connect_notify(int device_id) override;
    void set_disconnect_notify(int device_id, NoticeFunction callback) override;
    void remove_disconnect_notify(int device_id) override;
    bool request_command_to_socket(unsigned long index, NVKeyValueMap &request, void *data, void *second) override;
    void insert_send_item(int index, NVKeyValueMap &request, void *data, void *second) override;
    bool init_p2p(const std::string &first, const std::string &second) override;
    void set_process_type(eProcessType type) override;
    const char *get_version() override;

    // Bound into every socket.
    void insert_dispather_item(int device_id, NVKeyValueMap &response, void *packet);
    void connectNotify(int device_id, unsigned long index, eSocketType kind, eSocketConnectType type,
                       const NVKeyValueMap &map);
    void disconnectNotify(int device_id, unsigned long index, eSocketType kind, eSocketConnectType type,
                          const std::string &error, const NVKeyValueMap &map);

private:
    struct SendItem
    {
        int index = 0;
        NVKeyValueMap request;
        void *data = nullptr;
        void *second = nullptr;
        // Set for a request a connection handed back (it may be gone from the table by then).
        std::shared_ptr<clsDorozeSocketIF> socket;
    };
    using ResponseEntry = std::pair<void *, ResponseFunction>;
    using ResponseList = std::vector<ResponseEntry>;

    void msgSender();
    void queueItem(SendItem item);
    void doDispatcher(int device_id, NVKeyValueMap &response, void *packet);
    void process_dispatcher_pkt(int device_id, NVKeyValueMap &response, void *packet);
    void process_dispatcher_func(int device_id, NVKeyValueMap &response, void *packet);
    // The device's callbacks in the order they were set; null when it has none.
    std::shared_ptr<const ResponseList> responsesOf(int device_id);
    void deliverNotice(std::recursive_mutex &lock, std::multimap<int, NoticeFunction> &table, int device_id,
                       const NVKeyValueMap &map);
    static void dropItem(SendItem &item);

    std::atomic<int> m_processType {PROCESS_TYPE_PKT};
    // The I/O service the next socket is built on: the one with the fewest sockets in the table,
    // the first of them on a tie, so that sockets made again after others went (a device's
    // reconnection) come back to the threads already in use instead of waking ever more of them
    // (each thread that starts to work keeps caches of its own: its heap cache, its kept lists).
    size_t leastLoadedService() const;

    std::vector<std::unique_ptr<asio::io_service>> m_ios;
    std::vector<asio::executor_work_guard<asio::io_service::executor_type>> m_works;
    std::vector<std::thread> m_ioThreads;

    std::recursive_mutex m_socketLock; // guards m_sockets and m_nextIndex
    std::unordered_map<unsigned long, std::shared_ptr<clsDorozeSocketIF>> m_sockets;
    std::unordered_map<unsigned long, size_t> m_socketServices; // the service of each socket in the table
    unsigned long m_nextIndex = 0;

    std::recursive_mutex m_responseLock; // guards m_responses
    // Each device's list is replaced whole when it changes, never changed in place: a delivery
    // takes the list with one reference under the lock instead of copying each callback (an
    // allocation or more for every frame of a live stream), and runs the callbacks outside it.
    std::map<int, std::shared_ptr<const ResponseList>> m_responses;
    std::recursive_mutex m_connectLock; // guards m_connectNotices; held for a whole delivery
    std::multimap<int, NoticeFunction> m_connectNotices;
    std::recursive_mutex m_disconnectLock; // guards m_disconnectNotices; held for a whole delivery
    std::multimap<int, NoticeFunction> m_disconnectNotices;

    std::atomic<bool> m_stop {false}; // set once, under m_senderMutex
    std::vector<std::thread> m_senders;
    std::mutex m_senderMutex; // guards m_pending and m_ready
    // A socket has an entry while it has items or a sender works on it.
    std::unordered_map<unsigned long, std::deque<SendItem>> m_pending;
    // Sockets with items and no sender on them, in the order they got work.
    std::deque<unsigned long> m_ready;
    std::condition_variable m_senderCondition;
};
