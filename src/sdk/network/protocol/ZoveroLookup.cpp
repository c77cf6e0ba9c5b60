#include "ZoveroLookup.h"

#include "Basis/Common/LocrlyPacket.h"

#include <cstdio>
#include <cstring>

namespace doroze {

namespace {
constexpr uint8_t kMagicLow = 0xF1;
constexpr uint8_t kMagicHigh = 0x6A;

uint16_t payloadLength(const uint8_t *packet)
{
    return uint16_t(packet[4] | (packet[5] << 8));
}
} // namespace

ZoveroAnswer readZoveroPacket(const uint8_t *packet, size_t length)
{
    ZoveroAnswer answer;
    if (!packet || length < kZoveroHeaderLength)
        return answer;
    const uint16_t payload = payloadLength(packet);
    if (length - kZoveroHeaderLength < payload)
        return answer;
    answer.errorCode = static_cast<int8_t>(packet[3]);
    if (answer.errorCode != 0) {
        answer.verdict = ZoveroVerdict::Failed;
        return answer;
    }
    if (static_cast<int8_t>(packet[2]) != _stLocrlyPacket::MessageLogin)
        return answer;
    // The address and port would lie outside the payload: no address can be taken from it.
    if (payload < kZoveroAnswerMinimum) {
        answer.verdict = ZoveroVerdict::Failed;
        return answer;
    }
    const uint8_t *fields = packet + kZoveroHeaderLength;
    char text[32];
    snprintf(text, sizeof(text), "%u.%u.%u.%u", unsigned(fields[0]), unsigned(fields[1]), unsigned(fields[2]),
             unsigned(fields[3]));
    answer.address = text;
    answer.port = uint16_t(fields[5] | (fields[6] << 8));
    answer.verdict = ZoveroVerdict::Answered;
    return answer;
}

bool ZoveroReader::feed(const uint8_t *bytes, size_t count, const Handler &handle)
{
    if (count > kZoveroQueueLimit - m_queue.size()) {
        m_queue.clear();
        return false;
    }
    m_queue.insert(m_queue.end(), bytes, bytes + count);
    size_t at = 0;
    bool reading = true;
    while (reading) {
        // Stray bytes before the magic word go one at a time; a lone F1 at the end may begin one.
        while (at < m_queue.size()
               && !(m_queue[at] == kMagicLow && (at + 1 == m_queue.size() || m_queue[at + 1] == kMagicHigh)))
            ++at;
        if (m_queue.size() - at < kZoveroHeaderLength)
            break;
        const size_t whole = kZoveroHeaderLength + payloadLength(m_queue.data() + at);
        if (m_queue.size() - at < whole)
            break;
        uint8_t *packet = m_queue.data() + at;
        LocrlyScramble(packet + kZoveroHeaderLength, whole - kZoveroHeaderLength);
        reading = handle(packet, whole);
        at += whole;
    }
    m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(at < m_queue.size() ? at : m_queue.size()));
    return true;
}

} // namespace doroze
