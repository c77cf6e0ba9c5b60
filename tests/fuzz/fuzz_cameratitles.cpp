// Drives the readers of the device's title pages and the decoder's state record with arbitrary
// bytes: nothing may be read outside the bytes given or outside a title's slot.
#include "CameraTitles.h"

#include "Framework/XDIInterfaceTypes.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    const QByteArray body(reinterpret_cast<const char *>(data), int(qMin(size, size_t(1) << 20)));
    CameraTitles::SplitCameraTitles(body);
    CameraTitles::ReadDeviceName(body, true);
    CameraTitles::ReadDeviceName(body, false);
    CameraTitles::QueryValue(QString::fromUtf8(body));

    // The bytes as a decoder's state record, as much of it as they fill; titles beyond the
    // record's room must not be read.
    auto state = std::make_unique<_XDI_SATELLITE_STATE>();
    std::memset(state.get(), 'x', sizeof(*state));
    std::memcpy(state.get(), data, qMin(size, sizeof(*state)));
    const unsigned channels = size > 0 ? unsigned(data[0]) : 0;
    const QStringList titles = CameraTitles::SatelliteTitles(*state, channels);
    if (titles.size() > _XDI_SATELLITE_STATE::MaxChannels)
        abort();
    for (const QString &title : titles) {
        if (title.size() > _XDI_SATELLITE_STATE::TitleSize)
            abort();
    }
    return 0;
}
