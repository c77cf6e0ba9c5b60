// Converts arbitrary answers with every answer code: the first byte picks the code, the rest is
// the payload behind a packet header that states its length, as the frame cutter guarantees. A
// record must fit what the answer carried: a frame answer's record lies inside its payload, every
// other record is a block of exactly its stated size (AddressSanitizer checks the copy).
#include "Converters.h"
#include "Framing.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
const uint32_t kCodes[]
    = {0x80000001u, 0x80000002u, 0x80000003u, 0x80000004u, 0x80001000u, 0x80001001u, 0x80001002u, 0x80001004u,
       0x80001100u, 0x80002000u, 0x80002100u, 0x80002101u, 0x80002102u, 0x80002200u, 0x80002300u, 0x80002400u,
       0x80003000u, 0x80004000u, 0x80004001u, 0x80004002u, 0x80004100u, 0x80005000u, 0x80005001u, 0x80005002u,
       0x80007000u, 0x80008000u, 0x80009000u, 0x80009001u, 0x88000000u};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint32_t code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
    const size_t payload = size - 1;
    std::vector<char> packet;
    if (code == 0x88000000u) {
        // A discovery datagram: the socket hands over only those of 580 bytes or more.
        if (payload < 580)
            return 0;
        packet.assign(data + 1, data + size);
    } else {
        packet.resize(36 + payload);
        doroze::writeU32(reinterpret_cast<uint8_t *>(packet.data()), code);
        doroze::writeU32(reinterpret_cast<uint8_t *>(packet.data()) + 4, uint32_t(payload));
        if (payload)
            memcpy(packet.data() + 36, data + 1, payload);
    }
    const cvt::Record record = cvt::PacketToSdk::toSdk(code, packet.data());
    if (!record.first) {
        if (record.second)
            abort();
        return 0;
    }
    const bool frame = code >= 0x80001000u && code <= 0x80001002u;
    if (frame) {
        if (static_cast<char *>(record.first) != packet.data() + 36 || record.second > payload)
            abort();
        return 0;
    }
    // A time line holds every cell its counts announce.
    if (code == 0x80002000u) {
        const auto *r = static_cast<const uint8_t *>(record.first);
        if (record.second < 29)
            abort();
        const unsigned __int128 cells
            = (unsigned __int128)doroze::readU32(r + 24) * doroze::readU32(r + 20) * (r[28] == 1 ? 4 : 2);
        if (29 + cells != record.second)
            abort();
    }
    // Touch every byte of the record: it must all be there.
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < record.second; ++i)
        sum = uint8_t(sum + static_cast<uint8_t *>(record.first)[i]);
    delete_nv_pkt<char>(static_cast<char *>(record.first));
    return 0;
}
