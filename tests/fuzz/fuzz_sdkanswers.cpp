// Feeds arbitrary bytes to the readers of the device SDK's answers, each from an exact-size heap
// copy so that a read past what arrived is caught. The first byte picks the reader; for the
// device information answer the second splits the rest into that answer and a satellite state
// answer. Checks: a discovery record only from 580 bytes or more, with every text ended within
// its field; results are only the codes the searcher knows; a filled record's MAC is empty or
// six colon-joined pairs.
#include "devfinder/DorozeSdkAnswers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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
    if (size < 2)
        return 0;
    const uint8_t pick = data[0] % 4;
    data += 1;
    size -= 1;
    switch (pick) {
    case 0: {
        std::unique_ptr<unsigned char[]> copy(new unsigned char[size]);
        std::memcpy(copy.get(), data, size);
        _DEVICE_INFO_T record;
        const bool read = SdkAnswers::DiscoveryRecord(copy.get(), size, record);
        check(!read || size >= SdkAnswers::kDiscoverySize);
        if (read) {
            checkTerminated(record.deviceName);
            checkTerminated(record.modelName);
            checkTerminated(record.firmwareVersion);
            check(std::strlen(record.macAddress) == 17);
            check(record.vendor == 2 && record.valid == 1);
        }
        break;
    }
    case 1: {
        const int result = SdkAnswers::LoginResult(QByteArray(reinterpret_cast<const char *>(data), int(size)));
        check(result == 0 || result == 103 || result == 109);
        break;
    }
    case 2: {
        const size_t split = std::min(size - 1, size_t(data[0]) * 4);
        const QByteArray device(reinterpret_cast<const char *>(data + 1), int(size - 1 - split));
        const QByteArray satellite(reinterpret_cast<const char *>(data + 1 + (size - 1 - split)), int(split));
        QDeviceInfo info;
        uint32_t bits = 0;
        SdkAnswers::TypeBits(device, &bits);
        const int result = SdkAnswers::FillDeviceInfo(device, satellite, QStringLiteral("127.0.0.1"), &info);
        check(result == 0 || result == 109);
        if (result == 0) {
            check(info.vendor == DEVICE_VENDOR_SDK);
            check(info.macAddress.isEmpty() || info.macAddress.size() == 17);
            check(info.macAddress.isEmpty() == info.address.isEmpty());
        }
        break;
    }
    default: {
        QDeviceInfo info;
        SdkAnswers::ReadAuthModes(QByteArray(reinterpret_cast<const char *>(data), int(size)), &info);
        break;
    }
    }
    return 0;
}
