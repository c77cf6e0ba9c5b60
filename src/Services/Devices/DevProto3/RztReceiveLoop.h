#pragma once

// The receive side every RZT connection shares: a growable buffer with read and write
// positions, and the loop that cuts it into packets. Never touches a socket, so every device
// reply can be fed to it in a test.
//
// Transport policy: bytes before a magic are skipped one at a time (resynchronisation, no
// error); a packet of a type nobody handles passes by its header alone and its payload, if any,
// by the magic search; a media packet of a known type the connection does not take is skipped
// whole, so its payload is never searched for a magic; a media payload past 16 MiB or a control
// answer past 1 MiB fails the connection.
#include "RztPacket.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rzt {

class CReceiveBuffer
{
public:
    CReceiveBuffer() { m_bytes.resize(128); }

    // Room for `count` more bytes at the write position; call Wrote() with what arrived.
    uint8_t *Reserve(size_t count);
    // Room for a socket read of at least `atLeast` bytes: all the room behind the unread bytes,
    // at least a read's worth. The unread bytes (a packet cut by the last read) move to the front
    // only when they are a small part of the buffer; otherwise the buffer grows, so that a
    // stream of large frames settles at a size where frames are rarely moved.
    struct Room
    {
        uint8_t *at;
        size_t size;
    };
    Room ReadRoom(size_t atLeast);
    void Wrote(size_t count) { m_write += count; }
    // The room behind the unread bytes as it stands, nothing moved.
    Room TailRoom() { return {m_bytes.data() + m_write, Tail()}; }

    const uint8_t *Data() const { return m_bytes.data() + m_read; }
    uint8_t *Data() { return m_bytes.data() + m_read; }
    size_t Available() const { return m_write - m_read; }
    void Consume(size_t count);
    void Clear() { m_read = m_write = 0; }
    size_t Capacity() const { return m_bytes.size(); }

private:
    size_t Tail() const { return m_bytes.size() - m_write; }
    void MoveUnreadToFront();

    std::vector<uint8_t> m_bytes;
    size_t m_read = 0;
    size_t m_write = 0;
};

// What one connection does with the packets the loop cuts.
class IPacketSink
{
public:
    // Returned by OnControl for an answer past the control bound.
    static constexpr size_t kTooLarge = SIZE_MAX;

    virtual ~IPacketSink() = default;
    // Whether the connection delivers media packets of this type.
    virtual bool TakesMedia(uint32_t type) const = 0;
    // A complete media packet; `frame` points into the buffer.
    virtual void OnMedia(RECEIVE_BUF &frame) = 0;
    // A control answer starting at `packet` with `available` bytes buffered: the bytes it
    // occupies, 0 when it is not yet complete, kTooLarge past the bound. An unknown code
    // occupies 76 bytes.
    virtual size_t OnControl(const uint8_t *packet, size_t available) = 0;
    // A packet of any other type, which occupies its 76-byte header alone.
    virtual void OnHeaderOnly(const uint8_t *) { }
    // Whether the loop stops before the next packet (what remains stays buffered): a
    // connection closed or detached while it delivered takes no further answer.
    virtual bool Halted() const { return false; }
};

// What OnControl returns for an answer of `length` bytes with `available` buffered.
size_t ControlLength(size_t length, size_t available);

enum class ScanResult { NeedMore, Failed };

// The bytes still missing of the packet that begins the unread bytes, as far as its header
// tells: the rest of a header or of a media packet; 0 when its header does not tell (bytes
// before a magic, a control answer, whose length its handler knows, a packet past the bounds).
size_t MissingOfNextPacket(const CReceiveBuffer &buffer);

// Room for the next socket read of a packet stream. Once the buffer has settled, a read stops
// a quarter of the buffer short of its end, and near the end a read ends with the packet under
// way: that packet then completes where it lies and the buffer starts again at its front, so
// that frames are not moved. A packet whose rest does not fit, or whose length is not known,
// gets the room of ReadRoom.
CReceiveBuffer::Room StreamReadRoom(CReceiveBuffer &buffer);

// Runs the loop over the buffered bytes; what remains stays for the next read.
ScanResult ScanPackets(CReceiveBuffer &buffer, IPacketSink &sink);

} // namespace rzt
