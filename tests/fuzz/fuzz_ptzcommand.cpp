// Composes every line of an arbitrary protocol file with arbitrary settings. The first 16 bytes are
// the settings (address, speeds, preset, scan, tour and pattern numbers, pan, tilt and zoom
// positions), the rest the file's text. A composed command must have exactly the length its line
// announces (read from the line as loaded) and never more than 48 bytes; a refused line leaves no
// command behind.
#include "QPanTiltV1.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

int announcedLength(const QByteArray &line)
{
    if (line.size() < 11)
        return -1;
    int value = 0;
    for (int i = 8; i < 11; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return -1;
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qputenv("QT_LOGGING_RULES", "ruridure.*=false");
    constexpr size_t kSettings = 16;
    if (size < kSettings)
        return 0;
    const QByteArray file(reinterpret_cast<const char *>(data) + kSettings,
                          int(qMin<size_t>(size - kSettings, 1 << 16)));

    // The speed scaling differs between Pelco and the others: the first byte picks the protocol.
    QPanTiltV1 ptz(nullptr, data[0] & 1 ? PTZ_PROTOCOL_PELCO_D : PTZ_PROTOCOL_SENSORMATIC);
    ptz.SetID(data[0] & 1 ? PTZ_PROTOCOL_PELCO_D : PTZ_PROTOCOL_SENSORMATIC);
    ptz.SetAddress(data[1]);
    ptz.SetPanSpeed(data[2] % 65);
    ptz.SetTiltSpeed(data[3] % 65);
    ptz.SetPresetNumber(data[4]);
    ptz.SetAutoScanNumber(data[5]);
    ptz.SetTourNumber(data[6]);
    ptz.SetPatternNumber(data[7]);
    ptz.SetPanPosition(data[8], data[9]);
    ptz.SetTiltPosition(data[10], data[11]);
    ptz.SetZoomPosition(data[12], data[13]);
    ptz.setProtocolLines(file);

    for (int line = -1; line <= QPanTiltV1::kLines; ++line) {
        const int result = ptz.line2data(line);
        const QByteArray command = ptz.command();
        if (result != 0 && result != -1)
            abort();
        if (command.size() > QPanTiltV1::kMaxCommand)
            abort();
        if (result == -1 && !command.isEmpty())
            abort();
        if (result == 0 && !command.isEmpty() && command.size() != announcedLength(ptz.protocolLine(line)))
            abort();
        // Lines 0 and 2 (maker and version) and lines of count 0 compose to nothing.
        if (result == 0 && command.isEmpty() && line != 0 && line != 2 && announcedLength(ptz.protocolLine(line)) > 0)
            abort();
    }
    return 0;
}
