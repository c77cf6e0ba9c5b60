// Frames arbitrary bytes as a decoder's answers, the way the camera-assignment client's receive
// loop does: every packet lies inside the bytes, takes at least its header, and the login and
// registration readers read only inside its payload.
#include "CamAssignWire.h"

#include <cstdlib>
#include <vector>

using namespace CamAssignWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly `size` bytes, so a read past it is one AddressSanitizer sees.
    const std::vector<uint8_t> bytes(data, data + size);
    size_t offset = 0;
    bool first = true;
    while (offset < bytes.size()) {
        Packet packet;
        const Framing framing = frame(bytes.data() + offset, bytes.size() - offset, packet);
        if (framing != Framing::Complete)
            break;
        if (packet.size() < kPacketHeaderSize || packet.size() > bytes.size() - offset || packet.length > kMaxPayload)
            abort();
        if (first) {
            const LoginAnswer login = readLoginAnswer(packet);
            if (login.sessionId.size() > kSessionIdSize || (login.complete && packet.length < kLoginAnswerMinimum))
                abort();
            first = false;
        } else {
            const RegisterAnswer answer = readRegisterAnswer(packet);
            if (answer.complete && packet.length < kRegisterAnswerMinimum)
                abort();
        }
        offset += packet.size();
    }
    return 0;
}
