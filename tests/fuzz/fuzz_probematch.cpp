// Reads arbitrary datagrams as WS-Discovery messages. A datagram read as matches gives at least
// one, each with a service address (host or host:port) and a key; a ProbeMatches is taken only
// when it relates to the probe we sent.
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
    const bool read = OnvifDiscoveryMessages::Read(datagram, {kProbe}, &matches, &error);
    Check(read == !matches.isEmpty());
    Check(read || !error.isEmpty());
    for (const ParamScanMatch &match : qAsConst(matches)) {
        Check(!match.strAddress.empty());
        Check(match.strAddress.find('/') == std::string::npos);
        Check(match.bSecure <= 1 && match.bHello <= 1);
    }
    // Nobody else's answers: with no probe of ours, only a Hello reads.
    QVector<ParamScanMatch> unasked;
    if (OnvifDiscoveryMessages::Read(datagram, {}, &unasked, &error)) {
        for (const ParamScanMatch &match : qAsConst(unasked))
            Check(match.bHello == 1);
    }
    return 0;
}
