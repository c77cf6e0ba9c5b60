#include "NetworkMgr.h"

#include "AsyncTcpCmdSocket.h"
#include "AsyncTcpEventSocket.h"
#include "AsyncTcpExportSocket.h"
#include "AsyncTcpLiveSocket.h"
#include "Converters.h"
#include "DiscoverySocket.h"
#include "Framing.h"
#include "Log.h"
#include "LoginSocket.h"
#include "SearchSocket.h"
#include "ZoveroKinds.h"

#include <algorithm>

using namespace std::placeholders;

namespace {
const char kVersion[] = "0.0.1.0";

unsigned int threadCount(unsigned int requested)
{
    if (requested)
        return requested;
    const unsigned int hardware = std::thread::hardware_concurrency();
    return hardware < 2 ? 2 : hardware;
}

// True on the manager's I/O threads, which deliver every frame of the live streams; a sender
// thread delivers only a command's answer now and then.
thread_local bool t_ioThread = false;

// The packet's size as the cutter guaranteed it: header plus the stated payload.
size_t packetSize(const void *packet)
{
    return doroze::kPacketHeaderLength + doroze::readU32(static_cast<const uint8_t *>(packet) + 4);
}
} // namespace

clsDorozeNetworkMgr::clsDorozeNetworkMgr(unsigned int thread_count)
{
    const unsigned int n = threadCount(thread_count);
    for (unsigned int i = 0; i < n; ++i) {
        // A hint of one: each service is run by its own thread only, which wakes no other.
        m_ios.push_back(std::make_unique<asio::io_service>(1));
        m_works.push_back(asio::make_work_guard(*m_ios.back()));
        // A socket object makes the service's reactor (its poll, timer and wake-up descriptors)
        // now: made with the service's first connection, the process's descriptors grew until
        // every service had had one.
        asio::ip::tcp::socket reactorMaker(*m_ios.back());
    }
    for (unsigned int i = 0; i < n; ++i)
        m_ioThreads.emplace_back([io = m_ios[i].get()] {
            t_ioThread = true;
            io->run();
        });
    for (unsigned int i = 0; i < n; ++i)
        m_senders.emplace_back([this] { msgSender(); });
}

clsDorozeNetworkMgr::~clsDorozeNetworkMgr()
{
    {
        std::lock_guard<std::mutex> lock(m_senderMutex);
        m_stop = true;
    }
    for (auto &io : m_ios)
        io->stop();
    for (std::thread &thread : m_ioThreads)
        thread.join();
    {
        std::lock_guard<std::mutex> lock(m_senderMutex);
        m_senderCondition.notify_all();
    }
    for (std::thread &thread : m_senders)
        thread.join();
    for (auto &pending : m_pending)
        for (SendItem &item : pending.second)
            dropItem(item);
    m_pending.clear();
    m_ready.clear();
    {
        std::lock_guard<std::recursive_mutex> lock(m_responseLock);
        m_responses.clear();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_connectLock);
        m_connectNotices.clear();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_disconnectLock);
        m_disconnectNotices.clear();
    }
    // Sockets are released with the I/O service stopped: their pending handlers are abandoned.
    std::unordered_map<unsigned long, std::shared_ptr<clsDorozeSocketIF>> sockets;
    {
        std::lock_guard<std::recursive_mutex> lock(m_socketLock);
        sockets.swap(m_sockets);
        m_socketServices.clear();
    }
    sockets.clear();
}

size_t clsDorozeNetworkMgr::leastLoadedService() const
{
    std::vector<size_t> load(m_ios.size(), 0);
    for (const auto &entry : m_socketServices)
        ++load[entry.second];
    return size_t(std::min_element(load.begin(), load.end()) - load.begin());
}

void clsDorozeNetworkMgr::dropItem(SendItem &item)
{
    delete[] static_cast<char *>(item.data);
    item.data = nullptr;
}

std::shared_ptr<clsDorozeSocketIF> clsDorozeNetworkMgr::create_socket(int device_id, eSocketType kind,
                                                                      eSocketConnectType connect_type)
{
    std::lock_guard<std::recursive_mutex> lock(m_socketLock);
    const size_t service = leastLoadedService();
    asio::io_service &io = *m_ios[service];
    std::shared_ptr<clsDorozeBaseSocket> socket;
    if (connect_type == SOCKET_CONNECT_DISCOVERY) {
        socket = std::make_shared<clsDorozeDiscoverySocket>(device_id, kind, io, m_nextIndex);
    } else if (connect_type == SOCKET_CONNECT_DIRECT) {
        switch (kind) {
        case SOCKET_TYPE_COMMAND:
            socket = std::make_shared<clsDorozeAsyncTcpCmdSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_LIVE:
            socket = std::make_shared<clsDorozeAsyncTcpLiveSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_EVENT:
            socket = std::make_shared<clsDorozeAsyncTcpEventSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_SEARCH:
        case SOCKET_TYPE_THUMBNAIL:
            socket = std::make_shared<clsDorozeAsyncTcpSearchSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_EXPORT:
            socket = std::make_shared<clsDorozeAsyncTcpExportSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_LOGIN:
            socket = std::make_shared<clsDorozeAsyncTcpLoginSocket>(device_id, kind, io, m_nextIndex);
            break;
        default:
            break;
        }
    } else if (connect_type == SOCKET_CONNECT_ZOVERO) {
        switch (kind) {
        case SOCKET_TYPE_COMMAND:
            socket = std::make_shared<clsDorozeZoveroCmdSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_LIVE:
            socket = std::make_shared<clsDorozeZoveroLiveSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_EVENT:
            socket = std::make_shared<clsDorozeZoveroEventSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_EXPORT:
            socket = std::make_shared<clsDorozeZoveroExportSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_SEARCH:
        case SOCKET_TYPE_THUMBNAIL:
            socket = std::make_shared<clsDorozeZoveroSearchSocket>(device_id, kind, io, m_nextIndex);
            break;
        case SOCKET_TYPE_LOGIN:
            socket = std::make_shared<clsDorozeZoveroLoginSocket>(device_id, kind, io, m_nextIndex);
            break;
        default:
            break;
        }
    }
    if (!socket)
        return {};
    socket->set_connect_notify(std::bind(&clsDorozeNetworkMgr::connectNotify, this, _1, _2, _3, _4, _5));
    socket->set_disconnect_notify(std::bind(&clsDorozeNetworkMgr::disconnectNotify, this, _1, _2, _3, _4, _5, _6));
    socket->set_callback_func(std::bind(&clsDorozeNetworkMgr::insert_dispather_item, this, _1, _2, _3));
    if (auto tcp = std::dynamic_pointer_cast<clsDorozeAsyncTcpSocket>(socket)) {
        tcp->set_defer_func(
            [this](std::shared_ptr<clsDorozeSocketIF> handle, const NVKeyValueMap &request, void *data, void *second) {
                SendItem item;
                item.index = int(handle->get_socket_index());
                item.request = request;
                item.data = data;
                item.second = second;
                item.socket = std::move(handle);
                queueItem(std::move(item));
            });
    }
    std::shared_ptr<clsDorozeSocketIF> handle = socket;
    m_sockets.emplace(m_nextIndex, handle);
    m_socketServices.emplace(m_nextIndex, service);
    qCDebug(lcSdkNetwork, "socket %lu made (kind %d, device %d), %zu in the table", m_nextIndex, int(kind), device_id,
            m_sockets.size());
    ++m_nextIndex;
    return handle;
}

std::shared_ptr<clsDorozeSocketIF> clsDorozeNetworkMgr::get_socket(unsigned long index)
{
    std::lock_guard<std::recursive_mutex> lock(m_socketLock);
    const auto found = m_sockets.find(index);
    return found == m_sockets.end() ? std::shared_ptr<clsDorozeSocketIF>() : found->second;
}

void clsDorozeNetworkMgr::delete_socket(unsigned long index)
{
    std::shared_ptr<clsDorozeSocketIF> removed;
    {
        std::lock_guard<std::recursive_mutex> lock(m_socketLock);
        const auto found = m_sockets.find(index);
        if (found == m_sockets.end())
            return;
        removed = std::move(found->second);
        m_sockets.erase(found);
        m_socketServices.erase(index);
        qCDebug(lcSdkNetwork, "socket %lu deleted, %zu in the table", index, m_sockets.size());
    }
    // `removed` may be the last owner: it goes after the table lock is released.
}

void clsDorozeNetworkMgr::set_response_notify(int device_id, ResponseFunction callback, void *user)
{
    std::shared_ptr<const ResponseList> replaced;
    std::lock_guard<std::recursive_mutex> lock(m_responseLock);
    std::shared_ptr<const ResponseList> &slot = m_responses[device_id];
    auto list = slot ? std::make_shared<ResponseList>(*slot) : std::make_shared<ResponseList>();
    list->emplace_back(user, std::move(callback));
    replaced = std::move(slot);
    slot = std::move(list);
}

void clsDorozeNetworkMgr::remove_response_notify(int device_id)
{
    std::shared_ptr<const ResponseList> removed;
    std::lock_guard<std::recursive_mutex> lock(m_responseLock);
    const auto found = m_responses.find(device_id);
    if (found == m_responses.end())
        return;
    removed = std::move(found->second);
    m_responses.erase(found);
}

void clsDorozeNetworkMgr::set_connect_notify(int device_id, NoticeFunction callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_connectLock);
    m_connectNotices.emplace(device_id, std::move(callback));
}

void clsDorozeNetworkMgr::remove_connect_notify(int device_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_connectLock);
    m_connectNotices.erase(device_id);
}

void clsDorozeNetworkMgr::set_disconnect_notify(int device_id, NoticeFunction callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_disconnectLock);
    m_disconnectNotices.emplace(device_id, std::move(callback));
}

void clsDorozeNetworkMgr::remove_disconnect_notify(int device_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_disconnectLock);
    m_disconnectNotices.erase(device_id);
}

bool clsDorozeNetworkMgr::request_command_to_socket(unsigned long index, NVKeyValueMap &request, void *data,
                                                    void *second)
{
    std::shared_ptr<clsDorozeSocketIF> socket = get_socket(index);
    if (!socket)
        return false;
    return socket->request_command(request, data, second);
}

void clsDorozeNetworkMgr::insert_send_item(int index, NVKeyValueMap &request, void *data, void *second)
{
    SendItem item;
    item.index = index;
    item.request = request;
    item.data = data;
    item.second = second;
    queueItem(std::move(item));
}

void clsDorozeNetworkMgr::queueItem(SendItem item)
{
    const unsigned long key = static_cast<unsigned long>(static_cast<long>(item.index));
    std::lock_guard<std::mutex> lock(m_senderMutex);
    if (m_stop) {
        dropItem(item);
        return;
    }
    auto found = m_pending.find(key);
    if (found != m_pending.end()) {
        // A sender is on this socket or it waits in m_ready: the item goes out after the earlier ones.
        found->second.push_back(std::move(item));
        return;
    }
    m_pending[key].push_back(std::move(item));
    m_ready.push_back(key);
    m_senderCondition.notify_one();
}

void clsDorozeNetworkMgr::msgSender()
{
    std::unique_lock<std::mutex> lock(m_senderMutex);
    for (;;) {
        m_senderCondition.wait(lock, [this] { return m_stop || !m_ready.empty(); });
        if (m_stop)
            return;
        const unsigned long index = m_ready.front();
        m_ready.pop_front();
        auto found = m_pending.find(index);
        if (found == m_pending.end())
            continue;
        SendItem item = std::move(found->second.front());
        found->second.pop_front();
        // The socket stays claimed (its entry kept, not in m_ready) while its request runs, so no
        // other sender can write a later item of it first.
        lock.unlock();
        std::shared_ptr<clsDorozeSocketIF> socket = item.socket ? std::move(item.socket) : get_socket(index);
        if (socket)
            socket->request_command(item.request, item.data, item.second);
        else
            dropItem(item);
        lock.lock();
        found = m_pending.find(index);
        if (found == m_pending.end())
            continue;
        if (found->second.empty()) {
            m_pending.erase(found);
        } else {
            // Back of the line, so one busy socket does not starve the others.
            m_ready.push_back(index);
            m_senderCondition.notify_one();
        }
    }
}

bool clsDorozeNetworkMgr::init_p2p(const std::string &, const std::string &)
{
    return false;
}

void clsDorozeNetworkMgr::set_process_type(eProcessType type)
{
    m_processType = type;
}

const char *clsDorozeNetworkMgr::get_version()
{
    return kVersion;
}

void clsDorozeNetworkMgr::insert_dispather_item(int device_id, NVKeyValueMap &response, void *packet)
{
    // Every socket builds the map for this one delivery and drops it after: the dispatcher works
    // on it rather than on a copy (a dozen strings for every frame of a live stream).
    doDispatcher(device_id, response, packet);
}

void clsDorozeNetworkMgr::doDispatcher(int device_id, NVKeyValueMap &response, void *packet)
{
    if (m_processType == PROCESS_TYPE_FUNC)
        process_dispatcher_func(device_id, response, packet);
    else
        process_dispatcher_pkt(device_id, response, packet);
}

std::shared_ptr<const clsDorozeNetworkMgr::ResponseList> clsDorozeNetworkMgr::responsesOf(int device_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_responseLock);
    const auto found = m_responses.find(device_id);
    return found == m_responses.end() ? nullptr : found->second;
}

namespace {
std::unique_ptr<_KeyToValues> listFromMap(const NVKeyValueMap &map)
{
    auto list = std::make_unique<_KeyToValues>(static_cast<int>(map.size()), 1024);
    for (const auto &entry : map)
        list->insert(entry.first.c_str(), entry.second.c_str());
    return list;
}
// The list a delivery lends its callbacks, filled from the map. A list made afresh costs four
// allocations and 2 KiB of zeroing per entry, a dozen entries for every frame of a live stream;
// each I/O thread keeps the last one instead and refills it when the next delivery has as many
// entries (the same capacity, string size and contents as a new list; the callbacks borrow it
// only for their call). A delivery that starts while the kept list is lent (a callback that
// makes another) gets a list of its own, as does one on a sender thread: kept there as well, a
// list of 20-odd KiB stayed with every sender that had once delivered an answer, and the
// process grew through a device's first hundreds of reconnections until all of them had one.
//
// `extraKey` and `extraValue`: an entry the list has as if the map had been given it with
// emplace (in its place by key, and only when the map has no such key), without changing the map:
// put into the map, it cost an allocation for every frame, and another when the connection's kept
// map let it go again.
class LentList
{
public:
    explicit LentList(const NVKeyValueMap &map, const std::string *extraKey = nullptr, const char *extraValue = nullptr)
    {
        Kept &kept = t_kept;
        const bool extra = extraKey && map.find(*extraKey) == map.end();
        const int entries = static_cast<int>(map.size()) + (extra ? 1 : 0);
        if (t_ioThread && !kept.lent) {
            if (!kept.list || kept.list->capacity != entries)
                kept.list = std::make_unique<_KeyToValues>(entries, 1024);
            kept.list->count = 0;
            kept.lent = true;
            m_list = kept.list.get();
        } else {
            m_own = std::make_unique<_KeyToValues>(entries, 1024);
            m_list = m_own.get();
        }
        bool pending = extra;
        for (const auto &entry : map) {
            if (pending && *extraKey < entry.first) {
                m_list->insert(extraKey->c_str(), extraValue);
                pending = false;
            }
            m_list->insert(entry.first.c_str(), entry.second.c_str());
        }
        if (pending)
            m_list->insert(extraKey->c_str(), extraValue);
    }
    ~LentList()
    {
        if (!m_own)
            t_kept.lent = false;
    }
    LentList(const LentList &) = delete;
    LentList &operator=(const LentList &) = delete;

    _KeyToValues &operator*() const { return *m_list; }

private:
    struct Kept
    {
        std::unique_ptr<_KeyToValues> list;
        bool lent = false;
    };
    static thread_local Kept t_kept;

    _KeyToValues *m_list = nullptr;
    std::unique_ptr<_KeyToValues> m_own;
};
thread_local LentList::Kept LentList::t_kept;
} // namespace

void clsDorozeNetworkMgr::process_dispatcher_pkt(int device_id, NVKeyValueMap &response, void *packet)
{
    static const std::string sdkType = "SDK_TYPE";
    const std::shared_ptr<const ResponseList> callables = responsesOf(device_id);
    if (!callables || callables->empty())
        return;
    const LentList list(response, &sdkType, "SDK_TYPE_PKT");
    if (packet)
        doroze::unmaskAnswer(static_cast<uint8_t *>(packet), packetSize(packet));
    for (const ResponseEntry &entry : *callables) {
        if (entry.second)
            entry.second(*list, packet);
    }
}

void clsDorozeNetworkMgr::process_dispatcher_func(int device_id, NVKeyValueMap &response, void *packet)
{
    const auto found = response.find("COMMAND");
    const uint32_t command = found == response.end() ? 0 : StdUtil::getStdUint(found->second);
    const cvt::Record record = cvt::PacketToSdk::toSdk(command, static_cast<char *>(packet));
    response.emplace("SDK_TYPE", "SDK_TYPE_FUNC");
    response.emplace("PKT_SIZE", StdUtil::getStdString(record.second));
    const LentList list(response);
    const std::shared_ptr<const ResponseList> callables = responsesOf(device_id);
    if (callables) {
        for (const ResponseEntry &entry : *callables) {
            if (entry.second)
                entry.second(*list, record.first);
        }
    }
    // A frame answer's record is the packet's own payload.
    const bool frame = command >= 0x80001000u && command <= 0x80001002u;
    if (!frame)
        delete_nv_pkt<char>(static_cast<char *>(record.first));
}

void clsDorozeNetworkMgr::deliverNotice(std::recursive_mutex &lock, std::multimap<int, NoticeFunction> &table,
                                        int device_id, const NVKeyValueMap &map)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    const auto range = table.equal_range(device_id);
    for (auto it = range.first; it != range.second; ++it) {
        NoticeFunction callable = it->second;
        NVKeyValueMap copy = map;
        std::thread notice([callable = std::move(callable), copy = std::move(copy)]() mutable {
            std::unique_ptr<_KeyToValues> list = listFromMap(copy);
            if (callable)
                callable(*list);
        });
        notice.join();
    }
}

void clsDorozeNetworkMgr::connectNotify(int device_id, unsigned long index, eSocketType kind, eSocketConnectType type,
                                        const NVKeyValueMap &map)
{
    if (kind == SOCKET_TYPE_COMMAND || kind == SOCKET_TYPE_THUMBNAIL)
        return;
    NVKeyValueMap copy = map;
    copy.emplace("DEVICE_ID", StdUtil::getStdString(static_cast<unsigned int>(device_id)));
    copy.emplace("SOCKET_INDEX", StdUtil::getStdString(static_cast<unsigned int>(index)));
    copy.emplace("SOCKET_TYPE", StdUtil::getStdString(static_cast<unsigned int>(kind)));
    copy.emplace("SOCKET_CONNECT_TYPE", StdUtil::getStdString(static_cast<unsigned int>(type)));
    deliverNotice(m_connectLock, m_connectNotices, device_id, copy);
}

void clsDorozeNetworkMgr::disconnectNotify(int device_id, unsigned long index, eSocketType kind,
                                           eSocketConnectType type, const std::string &error, const NVKeyValueMap &map)
{
    if (kind == SOCKET_TYPE_COMMAND || kind == SOCKET_TYPE_THUMBNAIL) {
        delete_socket(index);
        return;
    }
    NVKeyValueMap copy = map;
    copy.emplace("DEVICE_ID", StdUtil::getStdString(static_cast<unsigned int>(device_id)));
    copy.emplace("SOCKET_INDEX", StdUtil::getStdString(static_cast<unsigned int>(index)));
    copy.emplace("SOCKET_TYPE", StdUtil::getStdString(static_cast<unsigned int>(kind)));
    copy.emplace("SOCKET_CONNECT_TYPE", StdUtil::getStdString(static_cast<unsigned int>(type)));
    copy.emplace("ERROR_STR", error);
    deliverNotice(m_disconnectLock, m_disconnectNotices, device_id, copy);
}
