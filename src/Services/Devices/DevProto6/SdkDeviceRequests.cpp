// Camera status, backup, two-way audio, device configuration and the frame-rate counter of an
// SDK device. All payloads are zero-filled
// and little-endian; the ones with a sequence carry it in their first word.
#include "SDKDevice.h"

#include "DevProto6Log.h"
#include "SdkWire.h"

#include <QDateTime>

#include <cstring>

using namespace SdkWire;

#define SDK_LOG \
    qCDebug(lcDevProto6).nospace() << "====[ SDK_LOG ][ src/Services/Devices/DevProto6/SdkDeviceRequests " << __LINE__ \
                                   << " ][ ] [ IP : " << m_address.c_str() << ", PORT : " << m_port << " ] "

namespace {

constexpr size_t kMediaFrameEntry = 96;

uint8_t *bytesOf(char *payload)
{
    return reinterpret_cast<uint8_t *>(payload);
}

void putU16(uint8_t *at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// The backup entries: channel, stream selector byte, the value 3.
void putMediaFrames(uint8_t *at, int stream, const std::list<int> *channels)
{
    if (!channels)
        return;
    for (int channel : *channels) {
        putU32(at, uint32_t(channel));
        at[4] = uint8_t(stream);
        putU32(at + 8, 3);
        at += kMediaFrameEntry;
    }
}

} // namespace

// ---- camera status ----

bool SdkDevice::reqCamStatus(int value, int &seq, bool wait)
{
    const uint32_t sequence = nextSequence();
    char *payload = new char[40]();
    putU32(bytesOf(payload), sequence);
    putU32(bytesOf(payload) + 4, uint32_t(value));
    const bool queued = sendRequest(0x9000, -1, payload, wait ? int(sequence) : kNoWait);
    if (queued && wait)
        seq = int(sequence);
    return queued;
}

void SdkDevice::resCamStatus(_KeyToValues &, char *packetAddress)
{
    const auto *packet = reinterpret_cast<const uint8_t *>(packetAddress);
    Packet answer;
    if (!packet || !readPacket(packet, framedLength(packet), answer) || answer.code != 0x80009000 || answer.length < 4)
        return;
    storeWork(int32_t(u32(answer.payload)), packet, kPacketHeader + answer.length, 0, false);
}

// ---- backup ----

bool SdkDevice::reqBackupSize(int stream, unsigned int start, unsigned int end, int startIndex, int endIndex,
                              std::list<int> *channels, int &seq, bool wait)
{
    const uint32_t count = channels ? uint32_t(channels->size()) : 0;
    const uint32_t sequence = nextSequence();
    char *payload = new char[64 + kMediaFrameEntry * count]();
    uint8_t *p = bytesOf(payload);
    putU32(p, sequence);
    putU32(p + 8, 4);
    putU32(p + 12, start);
    putU32(p + 16, end);
    putU32(p + 20, uint32_t(startIndex));
    putU32(p + 24, uint32_t(endIndex));
    putU32(p + 60, count);
    putMediaFrames(p + 64, stream, channels);
    SDK_LOG << "========= REQUEST_BACKUP_SIZE ========== ";
    SDK_LOG << "copyType : " << 4;
    SDK_LOG << "startTime : " << start;
    SDK_LOG << "startTimeIndex : " << startIndex;
    SDK_LOG << "endTime : " << end;
    SDK_LOG << "endTimeIndex : " << endIndex;
    SDK_LOG << "mediaCount : " << count;
    SDK_LOG << "======================================= ";
    const bool queued = sendRequest(0x4000, -1, payload, wait ? int(sequence) : kNoWait);
    if (queued && wait)
        seq = int(sequence);
    return queued;
}

bool SdkDevice::reqBackupStart(int stream, unsigned int start, unsigned int end, int startIndex, int endIndex,
                               std::list<int> *channels)
{
    const uint32_t count = channels ? uint32_t(channels->size()) : 0;
    char *payload = new char[204 + kMediaFrameEntry * count]();
    uint8_t *p = bytesOf(payload);
    putU32(p, nextSequence());
    putU32(p + 8, 4);
    putU32(p + 12, 1);
    putU32(p + 20, start);
    putU32(p + 24, end);
    putU32(p + 28, uint32_t(startIndex));
    putU32(p + 32, uint32_t(endIndex));
    putU32(p + 200, count);
    putMediaFrames(p + 204, stream, channels);
    return sendRequest(0x4001, -1, payload);
}

bool SdkDevice::reqBackupStop()
{
    char *payload = new char[204]();
    uint8_t *p = bytesOf(payload);
    putU32(p, nextSequence());
    putU32(p + 8, 4);
    putU32(p + 12, 0x80);
    return sendRequest(0x4001, -1, payload);
}

// ---- two-way audio ----

bool SdkDevice::req2wayAudio(char *data, int length)
{
    // A block the device cannot take in one frame, or a negative length, is refused unsent.
    if (length < 0 || length > kMaxAudioBlock || (length > 0 && !data)) {
        qCWarning(lcDevProto6, "two-way audio block of %d bytes refused", length);
        return false;
    }
    char *payload = new char[68 + size_t(length)]();
    uint8_t *p = bytesOf(payload);
    putU32(p, nextSequence());
    putU32(p + 8, 8000);
    putU32(p + 12, 16);
    putU32(p + 16, 1);
    p[20] = 1;
    putU32(p + 24, 4);
    putU32(p + 28, uint32_t(length) + 4);
    putU32(p + 64, 0x00500100);
    if (length > 0)
        memcpy(p + 68, data, size_t(length));
    return sendRequest(0x1100, -1, payload);
}

bool SdkDevice::req2wayAudio(bool on)
{
    char *payload = new char[64]();
    uint8_t *p = bytesOf(payload);
    putU32(p, nextSequence());
    p[21] = on ? 1 : 2;
    return sendRequest(0x1100, -1, payload);
}

// ---- device configuration ----

bool SdkDevice::reqShellCmd(const std::string &command, int &seq, bool wait)
{
    constexpr size_t kField = 1072;
    // One byte stays zero: the device reads the text up to its terminator.
    if (command.size() >= kField) {
        qCWarning(lcDevProto6, "shell command of %zu bytes refused", command.size());
        return false;
    }
    const uint32_t sequence = nextSequence();
    char *payload = new char[4 + kField]();
    putU32(bytesOf(payload), sequence);
    memcpy(payload + 4, command.data(), command.size());
    const bool queued = sendRequest(0x30000, -1, payload, wait ? int(sequence) : kNoWait);
    if (queued && wait)
        seq = int(sequence);
    return queued;
}

bool SdkDevice::reqDivisionControl(int command, int p2, int p3, int p4, int p5, int p6,
                                   const std::vector<unsigned int> &values)
{
    char *payload = new char[48 + 4 * values.size()]();
    uint8_t *p = bytesOf(payload);
    putU32(p, uint32_t(command));
    putU32(p + 4, uint32_t(p2));
    putU32(p + 8, uint32_t(p3));
    putU32(p + 12, uint32_t(values.size()));
    putU32(p + 16, uint32_t(p4));
    putU32(p + 20, uint32_t(p5));
    putU32(p + 24, uint32_t(p6));
    for (size_t i = 0; i < values.size(); ++i)
        putU32(p + 48 + 4 * i, values[i]);
    return sendRequest(9, -1, payload);
}

bool SdkDevice::reqChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &records, unsigned short b,
                                 unsigned int c, int d, int e)
{
    if (records.size() > 0xFFFF)
        return false;
    const size_t entry = sizeof(_XDI_CHANNEL_CONFIG);
    char *payload = new char[32 + entry * records.size()]();
    uint8_t *p = bytesOf(payload);
    putU16(p, a);
    putU16(p + 2, uint16_t(records.size()));
    putU32(p + 4, uint32_t(d));
    putU32(p + 8, uint32_t(e));
    putU16(p + 12, b);
    putU16(p + 14, uint16_t(c));
    if (!records.empty())
        memcpy(p + 32, records.data(), entry * records.size());
    return sendRequest(7, -1, payload);
}

// ---- frame rate ----

unsigned int SdkDevice::wallClockMs()
{
    return static_cast<unsigned int>(QDateTime::currentMSecsSinceEpoch());
}

void SdkDevice::setFpsClock(unsigned int (*clock)())
{
    m_fpsClock = clock;
    m_fpsNow = m_fpsLast = clock ? clock() : wallClockMs();
}

void SdkDevice::calcFPS()
{
    ++m_fpsFrames;
    m_fpsNow = m_fpsClock ? m_fpsClock() : wallClockMs();
    m_fpsElapsed = m_fpsNow - m_fpsLast;
    if (m_fpsElapsed >= 1000) {
        const float fps = float(m_fpsFrames) * 1000.0f / float(m_fpsElapsed);
        m_fpsAverage = (float(m_fpsSamples) * m_fpsAverage + fps) / float(m_fpsSamples + 1);
        ++m_fpsSamples;
        m_fpsFrames = 0;
        m_fpsLast = m_fpsNow;
    }
}
