// Parses arbitrary bytes as a device's configuration text the way the setup pages read it, and
// checks: every pair came from one line with exactly one '=', no key or value holds a line break,
// and the kept firmware text is printable and at most 64 characters.
#include "Setup/Device/ConfigText.h"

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
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QMap<QString, QString> pairs = SetupConfigText::Parse(bytes);
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
        check(!it.key().contains(QLatin1Char('\n')) && !it.value().contains(QLatin1Char('\n')));
        check(!it.key().contains(QLatin1Char('=')) && !it.value().contains(QLatin1Char('=')));
        check(!it.key().contains(QChar(0)) && !it.value().contains(QChar(0)));
    }
    SetupConfigText::IsSecondForm(bytes);
    const QString firmware = SetupConfigText::SafeFirmware(pairs.value(QStringLiteral("firmware")));
    check(firmware.size() <= 64);
    for (const QChar c : firmware)
        check(c.isPrint());
    check(SetupConfigText::SafeFirmware(QString::fromLatin1(bytes)).size() <= 64);
    return 0;
}
