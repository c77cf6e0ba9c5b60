// The recorded-data requests of an SDK device: the playback table and playback control, time
// lines, thumbnails, overlapped sections, event, VA and POS searches. Each builds a
// zero-filled payload with the next sequence first and hands it to the one request procedure.
#include "SDKDevice.h"

#include "DevProto6Log.h"
#include "SdkWire.h"

#include <algorithm>
#include <cstring>

using namespace SdkWire;

#define SDK_LOG \
    qCDebug(lcDevProto6).nospace() << "====[ SDK_LOG ][ src/Services/Devices/DevProto6/SdkDeviceRecorded " << __LINE__ \
                                   << " ][ ] [ IP : " << m_address.c_str() << ", PORT : " << m_port << " ] "

namespace {

constexpr size_t kPlaybackHeader = 36;
constexpr size_t kThumbnailPayload = 452;
constexpr int kThumbnailSlots = 32;
constexpr size_t kTimeLinePayload = 60;
constexpr size_t kMetaEntry = 1080;
constexpr size_t kKeywordRoom = 1024;

uint8_t *bytesOf(char *payload)
{
    return reinterpret_cast<uint8_t *>(payload);
}

char *zeroed(size_t size)
{
    return new char[size]();
}

void logEventRequest(const char *banner, uint32_t sequence, unsigned int start, int startIndex, unsigned int end,
                     int endIndex, uint32_t channels, int bits, int count)
{
    qCDebug(lcDevProto6) << banner;
    qCDebug(lcDevProto6) << "seqID : " << sequence;
    qCDebug(lcDevProto6) << "startTime : " << start;
    qCDebug(lcDevProto6) << "startTimeIndex : " << startIndex;
    qCDebug(lcDevProto6) << "endTime : " << end;
    qCDebug(lcDevProto6) << "endTimeIndex : " << endIndex;
    if (count >= 0)
        qCDebug(lcDevProto6) << "eventCount : " << count;
    qCDebug(lcDevProto6) << "totalChannels : " << channels;
    qCDebug(lcDevProto6) << "eventType : " << bits;
    qCDebug(lcDevProto6) << "======================================= ";
}

} // namespace

// ---- playback channel table ----

bool SdkDevice::isExistPBChannel(int channel) const
{
    QReadLocker lock(&m_stateLock);
    return m_pbChannels.contains(channel);
}

void SdkDevice::upsertPBChannel(int channel, int stream)
{
    QWriteLocker lock(&m_stateLock);
    m_pbChannels.insert(channel, stream);
}

void SdkDevice::removePBChannel(int channel)
{
    QWriteLocker lock(&m_stateLock);
    m_pbChannels.remove(channel);
}

void SdkDevice::clearPBChannel()
{
    QWriteLocker lock(&m_stateLock);
    m_pbChannels.clear();
}

QList<int> SdkDevice::getAllPBChannel() const
{
    QReadLocker lock(&m_stateLock);
    return m_pbChannels.keys();
}

std::vector<uint8_t> SdkDevice::getRecordInfo() const
{
    QReadLocker lock(&m_stateLock);
    return std::vector<uint8_t>(m_deviceInfo.begin() + 764, m_deviceInfo.begin() + 780);
}

// ---- playback control ----

// The caller holds the state lock for reading when it asks for channel words.
char *SdkDevice::playbackPayload(uint32_t sequence, uint32_t action, bool withChannels, bool flag, size_t *size,
                                 bool plainWords)
{
    const size_t n = withChannels ? size_t(m_pbChannels.size()) : 0;
    *size = kPlaybackHeader + 4 * n;
    char *payload = zeroed(*size);
    uint8_t *bytes = bytesOf(payload);
    putU32(bytes, sequence);
    putU32(bytes + 4, action);
    putU32(bytes + 32, uint32_t(n));
    if (withChannels) {
        uint8_t *word = bytes + kPlaybackHeader;
        for (auto it = m_pbChannels.cbegin(); it != m_pbChannels.cend(); ++it, word += 4)
            putU32(word,
                   (uint32_t(it.key()) & 0xFFFF) | ((uint32_t(it.value()) & 0xF) << 16)
                       | (plainWords ? 0u : (flag ? 1u << 20 : 0u) | (1u << 21)));
    }
    return payload;
}

// The sequence becomes the last playback sequence before the request leaves, so no frame of the
// previous request slips through between the device's switch and ours; a refused request puts
// the previous one back.
bool SdkDevice::sendPlayback(char *payload, uint32_t sequence, bool openStream)
{
    const unsigned long long previous = m_lastPlaybackSeq.exchange(sequence);
    if (!sendRequest(0x3000, -1, payload)) {
        unsigned long long expected = sequence;
        m_lastPlaybackSeq.compare_exchange_strong(expected, previous);
        return false;
    }
    if (openStream)
        m_playbackStreamOpen.store(true);
    return true;
}

bool SdkDevice::reqPBStart(unsigned int p1, unsigned int p2, int p3, int p4, unsigned int p5, int p6, unsigned int p7,
                           unsigned int p8, bool flag)
{
    QReadLocker lock(&m_stateLock);
    const uint32_t sequence = nextSequence();
    size_t size = 0;
    char *payload = playbackPayload(sequence, 0, true, flag, &size);
    uint8_t *bytes = bytesOf(payload);
    putU32(bytes + 8, p1);
    putU32(bytes + 12, p2);
    putU32(bytes + 16, uint32_t(p3));
    putU32(bytes + 20, uint32_t(p4));
    putU32(bytes + 24, p5);
    bytes[28] = uint8_t(p6);
    bytes[29] = uint8_t(p7);
    bytes[30] = uint8_t(p8);
    return sendPlayback(payload, sequence, true);
}

bool SdkDevice::reqPBControl(unsigned int action, unsigned int p2, unsigned int p3, int p4, int p5, unsigned int p6,
                             int p7, unsigned int p8, unsigned int p9, bool flag)
{
    if (!isConnected())
        return false;
    QReadLocker lock(&m_stateLock);
    const uint32_t sequence = nextSequence();
    size_t size = 0;
    char *payload = playbackPayload(sequence, action, true, flag, &size);
    uint8_t *bytes = bytesOf(payload);
    putU32(bytes + 8, p2);
    putU32(bytes + 12, p3);
    putU32(bytes + 16, uint32_t(p4));
    putU32(bytes + 20, uint32_t(p5));
    putU32(bytes + 24, p6);
    bytes[28] = uint8_t(p7);
    bytes[29] = uint8_t(p8);
    bytes[30] = uint8_t(p9);
    return sendPlayback(payload, sequence, true);
}

namespace {

struct SingleAction
{
    uint32_t action;
    uint32_t at8 = 0, at12 = 0, at16 = 0, at20 = 0, at24 = 0;
    uint8_t at28 = 0, at29 = 0, at30 = 0;
};

} // namespace

namespace {

char *singlePayload(uint32_t sequence, const SingleAction &a)
{
    char *payload = zeroed(kPlaybackHeader);
    uint8_t *bytes = bytesOf(payload);
    putU32(bytes, sequence);
    putU32(bytes + 4, a.action);
    putU32(bytes + 8, a.at8);
    putU32(bytes + 12, a.at12);
    putU32(bytes + 16, a.at16);
    putU32(bytes + 20, a.at20);
    putU32(bytes + 24, a.at24);
    bytes[28] = a.at28;
    bytes[29] = a.at29;
    bytes[30] = a.at30;
    return payload;
}

} // namespace

// A playback request of one action and no channel words.
#define SDK_SINGLE_ACTION(fields) \
    do { \
        const uint32_t sequence = nextSequence(); \
        return sendPlayback(singlePayload(sequence, fields), sequence, false); \
    } while (false)

bool SdkDevice::reqPBStop()
{
    SDK_SINGLE_ACTION((SingleAction {0x8000}));
}

bool SdkDevice::reqPBPause()
{
    SDK_SINGLE_ACTION((SingleAction {1}));
}

bool SdkDevice::reqPBResume()
{
    SDK_SINGLE_ACTION((SingleAction {2}));
}

bool SdkDevice::reqPBTimeChange(unsigned int time, unsigned int time2, int firstOverlap, int lastOverlap)
{
    SingleAction a {4};
    a.at8 = time;
    a.at12 = time2;
    a.at16 = uint32_t(firstOverlap);
    a.at20 = uint32_t(lastOverlap == -1 ? firstOverlap : lastOverlap);
    SDK_SINGLE_ACTION(a);
}

bool SdkDevice::reqPBDirChange(int direction)
{
    SingleAction a {8};
    a.at28 = uint8_t(direction);
    SDK_SINGLE_ACTION(a);
}

bool SdkDevice::reqPBSpeedChange(unsigned int speed1, unsigned int speed2)
{
    SingleAction a {16};
    a.at29 = uint8_t(speed1);
    a.at30 = uint8_t(speed2);
    SDK_SINGLE_ACTION(a);
}

bool SdkDevice::reqPBAudioOn(unsigned int channel)
{
    SingleAction a {64};
    a.at24 = channel;
    SDK_SINGLE_ACTION(a);
}

bool SdkDevice::reqPBAudioOff(unsigned int channel)
{
    SingleAction a {128};
    a.at24 = channel;
    SDK_SINGLE_ACTION(a);
}

bool SdkDevice::reqPBGotoFirst()
{
    SDK_SINGLE_ACTION((SingleAction {0x2000}));
}

bool SdkDevice::reqPBGotoLast()
{
    SDK_SINGLE_ACTION((SingleAction {0x4000}));
}

bool SdkDevice::reqPBStepChange(int direction)
{
    SingleAction a {256};
    a.at28 = uint8_t(direction);
    SDK_SINGLE_ACTION(a);
}

#undef SDK_SINGLE_ACTION

bool SdkDevice::reqPBMediaChange()
{
    QReadLocker lock(&m_stateLock);
    const uint32_t sequence = nextSequence();
    size_t size = 0;
    char *payload = playbackPayload(sequence, 32, true, false, &size);
    return sendPlayback(payload, sequence, false);
}

bool SdkDevice::reqPBPreview(unsigned int time, int overlapId)
{
    if (!isConnected())
        return false;
    QReadLocker lock(&m_stateLock);
    const uint32_t sequence = nextSequence();
    size_t size = 0;
    char *payload = playbackPayload(sequence, 512, true, false, &size, true);
    SDK_LOG << "reqPreview seq : " << sequence << " channel count : " << m_pbChannels.size() << " time : " << time;
    putU32(bytesOf(payload) + 8, time);
    putU32(bytesOf(payload) + 16, uint32_t(overlapId));
    return sendPlayback(payload, sequence, false);
}

std::pair<uint32_t, uint32_t> SdkDevice::cvtV9SpeedToSdkSpeed(int step)
{
    switch (step) {
    case 2:
        return {2, 1};
    case 3:
        return {4, 1};
    case 4:
        return {8, 1};
    case 5:
        return {16, 1};
    default:
        return {1, 1};
    }
}

// ---- time lines, thumbnails, overlapped sections ----

bool SdkDevice::reqThumbnail(int channel, unsigned int time, int overlapId, unsigned int interval, int count)
{
    // The record holds 32 pictures; more would write past it.
    const int n = std::clamp(count, 0, kThumbnailSlots);
    char *payload = zeroed(kThumbnailPayload);
    uint8_t *bytes = bytesOf(payload);
    putU32(bytes, nextSequence());
    putU32(bytes + 8, time);
    putU32(bytes + 12, uint32_t(n));
    putU32(bytes + 16, interval);
    for (int i = 0; i < n; ++i) {
        putU32(bytes + 20 + 4 * i, uint32_t(channel));
        putU32(bytes + 148 + 4 * i, time + uint32_t(i) * interval);
        putU32(bytes + 276 + 4 * i, uint32_t(overlapId));
    }
    return sendRequest(0x2200, -1, payload);
}

bool SdkDevice::reqTimeLineInfo(unsigned int unit, unsigned int start, unsigned int end, int overlapId, int overlapId2)
{
    char *payload = zeroed(kTimeLinePayload);
    uint8_t *bytes = bytesOf(payload);
    putU32(bytes, nextSequence());
    putU32(bytes + 8, unit);
    putU32(bytes + 12, start);
    putU32(bytes + 16, end);
    putU32(bytes + 20, uint32_t(overlapId));
    putU32(bytes + 24, uint32_t(overlapId2 == -1 ? overlapId : overlapId2));
    return sendRequest(0x2000, -1, payload);
}

bool SdkDevice::reqOverlapInfo(unsigned int time, int &key, bool wait)
{
    if (!isConnected())
        return false;
    // A device without overlapped sections would never answer.
    if (getRecordInfo()[14] != 1)
        return false;
    char *payload = zeroed(20);
    putU32(bytesOf(payload), time);
    const int work = int(time);
    if (!sendRequest(0x7000, -1, payload, wait ? work : kNoWait))
        return false;
    key = work;
    return true;
}

// ---- event, VA and POS searches ----

namespace {

bool listed(const std::list<int> *channels, int channel)
{
    return channels && std::find(channels->begin(), channels->end(), channel) != channels->end();
}

} // namespace

bool SdkDevice::reqEventCount(unsigned int start, unsigned int end, int startIndex, int endIndex,
                              std::list<int> *channels, int eventBits, int &seq, bool wait)
{
    const uint32_t n = uint32_t(getDeviceMaxChannel());
    char *payload = zeroed(176 + 4 * size_t(n));
    uint8_t *bytes = bytesOf(payload);
    const uint32_t sequence = nextSequence();
    putU32(bytes, sequence);
    putU32(bytes + 8, start);
    putU32(bytes + 12, end);
    putU32(bytes + 16, uint32_t(startIndex));
    putU32(bytes + 20, uint32_t(endIndex));
    putU32(bytes + 172, n);
    for (uint32_t c = 0; c < n; ++c)
        putU32(bytes + 176 + 4 * c, listed(channels, int(c)) ? uint32_t(eventBits) : 0x8000u);
    logEventRequest("========= REQUEST EVENT COUNT ========== ", sequence, start, startIndex, end, endIndex, n,
                    eventBits, -1);
    if (!sendRequest(0x2101, -1, payload, wait ? int(sequence) : kNoWait))
        return false;
    if (wait)
        seq = int(sequence);
    return true;
}

bool SdkDevice::reqEventList(unsigned int start, unsigned int end, int startIndex, int endIndex,
                             std::list<int> *channels, int eventBits, int eventCount, int &seq, bool wait)
{
    const uint32_t n = uint32_t(getDeviceMaxChannel());
    char *payload = zeroed(164 + 4 * size_t(n));
    uint8_t *bytes = bytesOf(payload);
    const uint32_t sequence = nextSequence();
    putU32(bytes, sequence);
    putU32(bytes + 8, start);
    putU32(bytes + 12, end);
    putU32(bytes + 16, uint32_t(startIndex));
    putU32(bytes + 20, uint32_t(endIndex));
    putU32(bytes + 24, uint32_t(eventCount));
    putU32(bytes + 160, n);
    for (uint32_t c = 0; c < n; ++c)
        putU32(bytes + 164 + 4 * c, listed(channels, int(c)) ? uint32_t(eventBits) : 0x8000u);
    logEventRequest("========= REQUEST EVENT LIST ========== ", sequence, start, startIndex, end, endIndex, n,
                    eventBits, eventCount);
    if (!sendRequest(0x2100, -1, payload, wait ? int(sequence) : kNoWait))
        return false;
    if (wait)
        seq = int(sequence);
    return true;
}

bool SdkDevice::reqMetaSearch(uint32_t code, uint32_t kind, unsigned int start, unsigned int end, int startIndex,
                              int endIndex, std::list<int> *channels, uint32_t bits, const std::string *keyword,
                              int &seq, bool wait)
{
    const size_t m = channels ? channels->size() : 0;
    char *payload = zeroed(60 + kMetaEntry * m);
    uint8_t *bytes = bytesOf(payload);
    const uint32_t sequence = nextSequence();
    putU32(bytes, sequence);
    putU32(bytes + 4, kind);
    putU32(bytes + 8, start);
    putU32(bytes + 12, end);
    putU32(bytes + 16, uint32_t(startIndex));
    putU32(bytes + 20, uint32_t(endIndex));
    putU32(bytes + 56, uint32_t(m));
    const size_t keyLength = keyword ? std::min(keyword->size(), kKeywordRoom) : 0;
    uint8_t *entry = bytes + 60;
    if (channels)
        for (int channel : *channels) {
            putU32(entry, uint32_t(channel));
            if (keyword) {
                putU32(entry + 52, uint32_t(keyLength));
                memcpy(entry + 56, keyword->data(), keyLength);
            } else {
                putU32(entry + 12, bits);
            }
            entry += kMetaEntry;
        }
    if (!sendRequest(code, -1, payload, wait ? int(sequence) : kNoWait))
        return false;
    if (wait)
        seq = int(sequence);
    return true;
}

bool SdkDevice::reqVASerarchCount(unsigned int start, unsigned int end, int startIndex, int endIndex,
                                  std::list<int> *channels, int vaBits, int &seq, bool wait)
{
    return reqMetaSearch(0x2102, 0, start, end, startIndex, endIndex, channels, uint32_t(vaBits), nullptr, seq, wait);
}

bool SdkDevice::reqVASerarchList(unsigned int start, unsigned int end, int startIndex, int endIndex,
                                 std::list<int> *channels, int vaBits, int &seq, bool wait)
{
    return reqMetaSearch(0x2102, 1, start, end, startIndex, endIndex, channels, uint32_t(vaBits), nullptr, seq, wait);
}

bool SdkDevice::reqPosSerarchCount(unsigned int start, unsigned int end, int startIndex, int endIndex,
                                   std::list<int> *channels, const std::string &keyword, int &seq, bool wait)
{
    return reqMetaSearch(0x2300, 0, start, end, startIndex, endIndex, channels, 0, &keyword, seq, wait);
}

bool SdkDevice::reqPosSerarchList(unsigned int start, unsigned int end, int startIndex, int endIndex,
                                  std::list<int> *channels, const std::string &keyword, int &seq, bool wait)
{
    return reqMetaSearch(0x2300, 1, start, end, startIndex, endIndex, channels, 0, &keyword, seq, wait);
}
