#pragma once

// The client's side of the Zovero look-up over bytes, never touching a socket: the reader that
// finds whole answer packets in the byte stream of the service connection, and the verdict on one
// packet. The relay base feeds it; the fuzz target drives it directly.
//
// Stream policy:
// - The magic word is looked for byte by byte, so a packet behind any number of stray bytes is
//   found (dropping 6 bytes at a time would miss one behind 7).
// - Every whole packet of a read is handed on at once: an answer queued behind another packet
//   must not wait for bytes that never come.
// - The queue is capped at kZoveroQueueLimit bytes: a stream that never forms a packet fails the
//   look-up instead of growing without end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace doroze {

constexpr size_t kZoveroQueueLimit = 8192;
constexpr size_t kZoveroHeaderLength = 6;
// Address (4 bytes), one byte not read, port (2 bytes).
constexpr uint16_t kZoveroAnswerMinimum = 7;

enum class ZoveroVerdict {
    Ignored, // another message code: keep waiting
    Answered, // the device's address and port
    Failed, // an error code, or a look-up answer too short for its fields
};

struct ZoveroAnswer
{
    ZoveroVerdict verdict = ZoveroVerdict::Ignored;
    int errorCode = 0; // as the service sent it, signed
    std::string address; // dotted IPv4 text
    uint16_t port = 0;
};

// `packet` is one whole packet, header first, its payload already unscrambled; `length` the bytes
// available there (at least the header plus the stated payload, else the verdict is Ignored).
ZoveroAnswer readZoveroPacket(const uint8_t *packet, size_t length);

class ZoveroReader
{
public:
    // Called with each whole packet (header first, payload unscrambled) and its length; returns
    // false to stop reading (the look-up has ended).
    using Handler = std::function<bool(uint8_t *packet, size_t length)>;

    // Appends the bytes of one read and hands on every whole packet now queued. False when the
    // queue would pass its limit: the queue is emptied and nothing of these bytes is read.
    bool feed(const uint8_t *bytes, size_t count, const Handler &handle);
    size_t queued() const { return m_queue.size(); }
    void clear() { m_queue.clear(); }

private:
    std::vector<uint8_t> m_queue;
};

} // namespace doroze
