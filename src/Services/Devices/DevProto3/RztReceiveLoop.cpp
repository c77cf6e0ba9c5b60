#include "RztReceiveLoop.h"

#include <algorithm>
#include <cstring>

namespace rzt {

namespace {

// The least room a socket read is given: smaller reads would cost a call each for little.
constexpr size_t kLeastRead = 16 * 1024;
// Past this size the buffer grows only for a packet that does not fit.
constexpr size_t kSettledSize = 256 * 1024;

} // namespace

void CReceiveBuffer::MoveUnreadToFront()
{
    std::memmove(m_bytes.data(), m_bytes.data() + m_read, m_write - m_read);
    m_write -= m_read;
    m_read = 0;
}

uint8_t *CReceiveBuffer::Reserve(size_t count)
{
    if (m_read > 0 && Tail() < count)
        MoveUnreadToFront(); // before growing
    if (Tail() < count)
        m_bytes.resize(std::max(m_bytes.size() * 2, m_write + count));
    return m_bytes.data() + m_write;
}

CReceiveBuffer::Room CReceiveBuffer::ReadRoom(size_t atLeast)
{
    const size_t want = std::max(atLeast, kLeastRead);
    if (Tail() < want) {
        // A cut packet that is more than an eighth of the buffer would be moved again soon:
        // the buffer doubles instead, up to a size where such moves are rare.
        const size_t unread = Available();
        const bool grow
            = unread + want > m_bytes.size() || (unread > m_bytes.size() / 8 && m_bytes.size() < kSettledSize);
        if (m_read > 0)
            MoveUnreadToFront();
        if (grow)
            m_bytes.resize(std::max(m_bytes.size() * 2, unread + want));
    }
    return {m_bytes.data() + m_write, Tail()};
}

void CReceiveBuffer::Consume(size_t count)
{
    m_read += std::min(count, Available());
    if (m_read == m_write)
        m_read = m_write = 0;
}

size_t ControlLength(size_t length, size_t available)
{
    if (length > kMaxControlAnswer)
        return IPacketSink::kTooLarge;
    return length <= available ? length : 0;
}

size_t MissingOfNextPacket(const CReceiveBuffer &buffer)
{
    const size_t available = buffer.Available();
    if (available < kHeaderSize)
        return kHeaderSize - available;
    const uint8_t *packet = buffer.Data();
    if (!HasMagic(packet) || !IsMediaType(ReadU32(packet + 8)))
        return 0;
    const uint32_t length = ReadU32(packet + 12);
    const size_t whole = kHeaderSize + length;
    return length > kMaxMediaPayload || whole <= available ? 0 : whole - available;
}

CReceiveBuffer::Room StreamReadRoom(CReceiveBuffer &buffer)
{
    const size_t missing = MissingOfNextPacket(buffer);
    if (buffer.Capacity() < kSettledSize || missing == 0)
        return buffer.ReadRoom(std::max<size_t>(missing, 1));
    const CReceiveBuffer::Room tail = buffer.TailRoom();
    const size_t reserve = buffer.Capacity() / 4;
    if (tail.size >= reserve + kLeastRead)
        return {tail.at, tail.size - reserve};
    if (tail.size >= missing)
        return {tail.at, missing};
    return buffer.ReadRoom(missing);
}

ScanResult ScanPackets(CReceiveBuffer &buffer, IPacketSink &sink)
{
    RECEIVE_BUF frame;
    while (buffer.Available() >= kHeaderSize && !sink.Halted()) {
        uint8_t *packet = buffer.Data();
        if (!HasMagic(packet)) {
            buffer.Consume(1);
            continue;
        }
        const uint32_t type = ReadU32(packet + 8);
        if (IsMediaType(type)) {
            const uint32_t length = ReadU32(packet + 12);
            if (length > kMaxMediaPayload)
                return ScanResult::Failed;
            const size_t whole = kHeaderSize + length;
            if (buffer.Available() < whole)
                return ScanResult::NeedMore;
            if (sink.TakesMedia(type)) {
                std::memcpy(frame.header, packet, kHeaderSize);
                frame.payload = packet + kHeaderSize;
                sink.OnMedia(frame);
                frame.clear();
            }
            buffer.Consume(whole);
        } else if (type == kDvrControl) {
            const size_t used = sink.OnControl(packet, buffer.Available());
            if (used == IPacketSink::kTooLarge)
                return ScanResult::Failed;
            if (used == 0)
                return ScanResult::NeedMore;
            buffer.Consume(used);
        } else {
            sink.OnHeaderOnly(packet);
            buffer.Consume(kHeaderSize);
        }
    }
    return ScanResult::NeedMore;
}

} // namespace rzt
