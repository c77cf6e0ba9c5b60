// Drives the snapshot reply reader with arbitrary bytes fed in arbitrary pieces, as the device's
// answer arrives: nothing may be read outside the bytes given, a finished answer's body must lie
// inside them and within the caps, and a failed answer stays failed.
#include "SnapshotReply.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets the piece size, the rest is the answer.
    const size_t piece = size_t(data[0]) + 1;
    const std::string all(reinterpret_cast<const char *>(data + 1), size - 1);
    CSnapshotReply reply;
    std::string received;
    CSnapshotReply::State state = CSnapshotReply::NeedMore;
    for (size_t at = 0; at < all.size() && state == CSnapshotReply::NeedMore; at += piece) {
        received.append(all, at, piece);
        state = reply.Feed(received);
    }
    if (state == CSnapshotReply::Done) {
        if (reply.ContentLength() <= 0 || reply.ContentLength() > CSnapshotReply::kMaxBodyBytes
            || reply.BodyOffset() > CSnapshotReply::kMaxHeaderBytes
            || reply.BodyOffset() + size_t(reply.ContentLength()) > received.size() || reply.StatusCode() != 200
            || static_cast<unsigned char>(received[reply.BodyOffset()]) != 0xFF)
            std::abort();
    }
    return 0;
}
