// Feeds arbitrary received bytes, in a buffer of exactly their size, to the recorder plug-in's
// reader of the Locrly look-up answer, and checks what it claims: more is wanted only while the
// header or its payload is short; an address only from a whole answer with the magic, no error
// and four payload bytes, naming a unicast IPv4 address; a refusal always says why.
#include "RztLocrlyAnswer.h"

#include "Basis/Common/LocrlyPacket.h"

#include <QHostAddress>

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    const rzt::LocrlyAnswer answer = rzt::ReadLocrlyAnswer(bytes.data(), bytes.size());
    const bool magic = size >= 2 && data[0] == 0xF1 && data[1] == 0x6A;
    const size_t payload = size >= 6 ? size_t(data[4] | data[5] << 8) : 0;
    switch (answer.status) {
    case rzt::LocrlyAnswer::NeedMore:
        if (size >= _stLocrlyPacket::HeaderSize && (!magic || size >= _stLocrlyPacket::HeaderSize + payload))
            abort();
        break;
    case rzt::LocrlyAnswer::Refused:
        if (answer.problem.isEmpty() || !answer.address.isEmpty())
            abort();
        break;
    case rzt::LocrlyAnswer::Found: {
        const QHostAddress address(answer.address);
        if (!magic || data[3] != 0 || payload < 4 || size < _stLocrlyPacket::HeaderSize + payload
            || address.protocol() != QAbstractSocket::IPv4Protocol || address.toIPv4Address() == 0
            || address.isMulticast() || address.isBroadcast())
            abort();
        break;
    }
    }
    return 0;
}
