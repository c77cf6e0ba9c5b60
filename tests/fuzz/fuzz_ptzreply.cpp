// Drives the CGI controller's end-of-reply rule and the serial device's frame rule with arbitrary
// bytes over growing prefixes, as a socket delivers them: nothing may be read past the bytes given,
// a reply once complete (or refused) stays so with more bytes and keeps its status, and a frame is
// complete exactly when its announced payload has arrived.
#include "HttpReply.h"
#include "QPanTiltV1.h"

#include <QtEndian>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qputenv("QT_LOGGING_RULES", "ruridure.*=false");
    // Each prefix gets a copy of its own, so that a read past it is a read past the block.
    int settled = 1;
    int settledStatus = -1;
    for (size_t n : {size / 4, size / 3, size / 2, size - size / 8, size}) {
        std::vector<char> prefix(data, data + n);
        int status = -1;
        const int result = PanTiltHttp::parseReply(prefix.data(), prefix.size(), &status);
        if (result < -1 || result > 1)
            abort();
        if (result == 0 && (status < 0 || status > 999))
            abort();
        if (settled != 1 && (result != settled || (result == 0 && status != settledStatus)))
            abort();
        if (result != 1)
            settled = result, settledStatus = status;
    }

    QPanTiltV1 serial(nullptr, PTZ_PROTOCOL_PELCO_D);
    for (size_t n : {size_t(0), size_t(11), size / 2, size}) {
        if (n > size)
            continue;
        std::vector<char> prefix(data, data + n);
        const int result = serial.ProcessRecv(prefix.data(), prefix.size());
        if (n < 12) {
            if (result != 1)
                abort();
            continue;
        }
        const quint64 payload = qFromLittleEndian<quint32>(prefix.data() + 8);
        const int expected = payload > QPanTiltV1::kMaxFrame ? -1 : n < 12 + payload ? 1 : 0;
        if (result != expected)
            abort();
    }
    return 0;
}
