// Reads arbitrary datagrams as broadcast discovery answers and checks the record: every text
// field ends within itself, no text is longer than its span in the message, the web ports are
// never 0, and the record says where it came from.
#include "devfinder/DorozeMessage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void fail(int line)
{
    std::fprintf(stderr, "invariant broken at line %d\n", line);
    std::abort();
}
#define check(condition) \
    do { \
        if (!(condition)) \
            fail(__LINE__); \
    } while (0)

template<size_t N>
void checkTerminated(const char (&field)[N])
{
    check(std::memchr(field, 0, N) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace DorozeMessage;
    const QByteArray message = Answer(reinterpret_cast<const char *>(data), size);
    check(message.size() == kMessageSize);
    for (const Field field : {kMac, kAddress, kHttpPort, kRtspPort, kFirmware, kHttpMode, kHttpsPort, kModel, kModel2,
                              kDeviceName, kZeroConf, kNetmask, kGateway}) {
        const QByteArray text = Text(message, field);
        check(text.size() <= field.span);
        check(!text.contains('\0'));
        // Bytes past the datagram read as zero.
        if (size_t(field.offset) >= size)
            check(text.isEmpty());
    }
    const _DEVICE_INFO_T record = Record(message);
    checkTerminated(record.deviceName);
    checkTerminated(record.modelName);
    checkTerminated(record.macAddress);
    checkTerminated(record.ipAddress);
    checkTerminated(record.zeroConfAddress);
    checkTerminated(record.netmask);
    checkTerminated(record.gateway);
    checkTerminated(record.firmwareVersion);
    check(record.webPort != 0 && record.sslPort != 0);
    check(record.valid == 1 && record.vendor == 0 && record.status == 0);
    check(record.enableSsl <= 1);
    return 0;
}
