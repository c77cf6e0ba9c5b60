// Drives the relay base's look-up reader with arbitrary service bytes cut into reads of sizes the
// input picks, and reads every packet it hands on as the relay base does. After each read the
// queue stays within its cap; every packet handed on starts with the magic word and holds its
// stated payload; an answer carries an address of four parts and came from a whole look-up
// answer without an error code.
#include "ZoveroLookup.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    const size_t step = size_t(data[0]) * 37 + 1;
    doroze::ZoveroReader reader;
    bool ended = false;
    const doroze::ZoveroReader::Handler handle = [&](uint8_t *packet, size_t length) {
        if (length < doroze::kZoveroHeaderLength || packet[0] != 0xF1 || packet[1] != 0x6A)
            abort();
        if (length != doroze::kZoveroHeaderLength + size_t(packet[4] | (packet[5] << 8)))
            abort();
        const doroze::ZoveroAnswer answer = doroze::readZoveroPacket(packet, length);
        if (answer.verdict == doroze::ZoveroVerdict::Answered) {
            if (answer.errorCode != 0 || packet[2] != 4 || length < doroze::kZoveroHeaderLength + 7)
                abort();
            int dots = 0;
            for (char c : answer.address)
                dots += c == '.';
            if (dots != 3 || answer.address.size() > 15)
                abort();
        }
        if (answer.verdict == doroze::ZoveroVerdict::Failed && answer.errorCode == 0
            && length >= doroze::kZoveroHeaderLength + 7)
            abort();
        // The relay base stops at the first answer or failure.
        ended = answer.verdict != doroze::ZoveroVerdict::Ignored;
        return !ended;
    };
    for (size_t at = 1; at < size && !ended; at += step) {
        const size_t count = size - at < step ? size - at : step;
        if (!reader.feed(data + at, count, handle))
            break;
        if (reader.queued() > doroze::kZoveroQueueLimit)
            abort();
    }
    return 0;
}
