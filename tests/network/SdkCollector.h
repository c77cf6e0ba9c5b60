#pragma once

// What the connection tests share: a collector of what the manager's callbacks receive (they run
// on the library's threads), request payloads built by hand, and the device log's filters.
#include "Framing.h"
#include "NVNetwork.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SdkResponse
{
    std::vector<std::pair<std::string, std::string>> pairs;
    QByteArray data; // the packet (or record), copied during the call
    bool hasData = false;
    std::chrono::steady_clock::time_point when;
    std::string value(const std::string &key) const
    {
        for (const auto &pair : pairs) {
            if (pair.first == key)
                return pair.second;
        }
        return "<absent>";
    }
    bool has(const std::string &key) const { return value(key) != "<absent>"; }
    uint32_t command() const { return uint32_t(std::stoul(value("COMMAND"))); }
};

struct SdkNotice
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::chrono::steady_clock::time_point when;
    bool has(const std::string &key) const
    {
        for (const auto &pair : pairs) {
            if (pair.first == key)
                return true;
        }
        return false;
    }
};

class SdkCollector
{
public:
    // `recordSize` gives the bytes to copy of a record in delivery style 1 (from PKT_SIZE).
    // `datagramSize`: the data is a datagram of that many bytes (discovery), not a packet.
    void add(_KeyToValues &list, void *data, bool record = false, int datagramSize = 0)
    {
        SdkResponse response;
        response.when = std::chrono::steady_clock::now();
        for (int i = 0; i < list.useCount(); ++i)
            response.pairs.emplace_back(list.key(i), list.value(i));
        response.hasData = data != nullptr;
        if (data && datagramSize) {
            response.data = QByteArray(static_cast<const char *>(data), datagramSize);
        } else if (data && !record) {
            const auto *packet = static_cast<const uint8_t *>(data);
            response.data = QByteArray(static_cast<const char *>(data), int(36 + doroze::readU32(packet + 4)));
        } else if (data) {
            response.data = QByteArray(static_cast<const char *>(data), std::stoi(response.value("PKT_SIZE")));
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_responses.push_back(std::move(response));
    }
    void connected(_KeyToValues &list) { notice(list, m_connects); }
    void disconnected(_KeyToValues &list) { notice(list, m_disconnects); }

    std::vector<SdkResponse> responses()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_responses;
    }
    std::vector<SdkResponse> withCommand(uint32_t command)
    {
        std::vector<SdkResponse> found;
        for (const SdkResponse &response : responses()) {
            if (response.has("COMMAND") && response.command() == command)
                found.push_back(response);
        }
        return found;
    }
    std::vector<SdkNotice> connects()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_connects;
    }
    std::vector<SdkNotice> disconnects()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_disconnects;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_responses.clear();
        m_connects.clear();
        m_disconnects.clear();
    }
    // Bounded wait until `ready` holds.
    static bool waitUntil(const std::function<bool()> &ready, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (ready())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ready();
    }

    // A manager with this collector on device `device`.
    void attach(clsDorozeNetworkMgrIF *manager, int device, bool records = false, int datagramSize = 0)
    {
        manager->set_response_notify(
            device,
            [this, records, datagramSize](_KeyToValues &list, void *data) { add(list, data, records, datagramSize); },
            nullptr);
        manager->set_connect_notify(device, [this](_KeyToValues &list) { connected(list); });
        manager->set_disconnect_notify(device, [this](_KeyToValues &list) { disconnected(list); });
    }

private:
    void notice(_KeyToValues &list, std::vector<SdkNotice> &into)
    {
        SdkNotice notice;
        notice.when = std::chrono::steady_clock::now();
        for (int i = 0; i < list.useCount(); ++i)
            notice.pairs.emplace_back(list.key(i), list.value(i));
        std::lock_guard<std::mutex> lock(m_mutex);
        into.push_back(std::move(notice));
    }

    std::mutex m_mutex; // guards the three lists
    std::vector<SdkResponse> m_responses;
    std::vector<SdkNotice> m_connects;
    std::vector<SdkNotice> m_disconnects;
};

// A frame request as the device SDK builds it: the 56-byte head (action at 8, count at 52) and one
// 96-byte entry per channel (channel number first). The head's other bytes carry a pattern, so a
// copy of it can be recognised.
inline char *frameRequest(uint32_t action, const std::vector<uint32_t> &channels)
{
    const size_t size = 56 + 96 * channels.size();
    auto *payload = new char[size]();
    for (size_t i = 0; i < 52; ++i)
        payload[i] = char(0x40 + i);
    doroze::writeU32(reinterpret_cast<uint8_t *>(payload) + 8, action);
    doroze::writeU32(reinterpret_cast<uint8_t *>(payload) + 52, uint32_t(channels.size()));
    for (size_t i = 0; i < channels.size(); ++i) {
        uint8_t *entry = reinterpret_cast<uint8_t *>(payload) + 56 + 96 * i;
        doroze::writeU32(entry, channels[i]);
        for (size_t j = 4; j < 96; ++j)
            entry[j] = uint8_t(i * 16 + j);
    }
    return payload;
}

inline char *zeroPayload(size_t size)
{
    return new char[size]();
}

inline bool isIn(const QJsonObject &r)
{
    return r.value(QStringLiteral("dir")).toString() == QStringLiteral("in");
}
inline bool isEvent(const QJsonObject &r, const char *event)
{
    return r.value(QStringLiteral("event")).toString() == QLatin1String(event);
}
inline uint32_t commandOf(const QJsonObject &r)
{
    return uint32_t(r.value(QStringLiteral("words")).toArray().at(0).toDouble());
}
inline QByteArray payloadHex(const QJsonObject &r)
{
    return QByteArray::fromHex(r.value(QStringLiteral("payload_hex")).toString().toLatin1());
}
