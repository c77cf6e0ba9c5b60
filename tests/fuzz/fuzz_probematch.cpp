// Reads arbitrary datagrams as WS-Discovery messages. A datagram read as matches gives at least
// one, each with a service address (host or host:port) on the datagram's sender and a key; a
// ProbeMatches is taken only when it relates to the probe we sent.
#include "OnvifDiscoveryMessages.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const QString kProbe = QStringLiteral("urn:uuid:00000000-0000-4000-8000-000000000001");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), int(size));
    QVector<ParamScanMatch> matches;
    QString error;
    QStringList misdirected;
    const QHostAddress sender(QStringLiteral("192.0.2.10"));
    const bool read = OnvifDiscoveryMessages::Read(datagram, sender, {kProbe}, &matches, &error, &misdirected);
    Check(read == !matches.isEmpty());
    Check(read || !error.isEmpty());
    for (const ParamScanMatch &match : qAsConst(matches)) {
        Check(!match.strAddress.empty());
        Check(match.strAddress.find('/') == std::string::npos);
        Check(match.bSecure <= 1 && match.bHello <= 1);
        // Only the sender may be named as the device.
        const std::string &address = match.strAddress;
        Check(address == "192.0.2.10" || address.rfind("192.0.2.10:", 0) == 0);
    }
    // Nobody else's answers: with no probe of ours, only a Hello reads.
    QVector<ParamScanMatch> unasked;
    if (OnvifDiscoveryMessages::Read(datagram, sender, {}, &unasked, &error, &misdirected)) {
        for (const ParamScanMatch &match : qAsConst(unasked))
            Check(match.bHello == 1);
    }
    return 0;
}
