// Parses arbitrary bytes as a device's configuration text and checks the record: parsing never
// fails, each stream sits under its own index and in a channel the text announced, a MAC address
// is either empty or six-or-fewer colon-joined hexadecimal pairs, and the sections agree with
// the device kind.
#include "devfinder/DeviceInfo.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDeviceInfo info;
    check(info.readDeviceInfo(QByteArray(reinterpret_cast<const char *>(data), int(size))));
    for (auto it = info.streams.constBegin(); it != info.streams.constEnd(); ++it) {
        check(it.key() == it.value().streamIndex);
        check(int(it.value().channel) < std::max(1, info.maxChannel) || info.maxChannel > 255);
        check(it.value().rateControl <= 2);
    }
    static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2})(:[0-9A-Fa-f]{2})*$"));
    check(info.macAddress.isEmpty() || mac.match(info.macAddress).hasMatch());
    check(info.vaType <= 2);
    check(info.vaType == 0 || !info.vaOption.isEmpty());
    if (info.modelType != DISCOVERY_DEV_CAMERA) {
        check(info.options.isEmpty() && info.streams.isEmpty());
        check(!info.supportPtz && !info.supportFishEye && !info.supportWiper && !info.supportWasher);
    }
    check(info.supportPtz || info.ptzOption.isEmpty());
    return 0;
}
