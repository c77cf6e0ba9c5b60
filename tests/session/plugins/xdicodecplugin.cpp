// A device-protocol plug-in for the decoder adapter's tests: it keeps the filter texts it is
// sent and exports only part of the decoder family (no decoder interface, no Decode, no
// encoder), with EnableHW under its C++ linker name as real plug-ins have it.
#include "Framework/XDIDecoderFunctions.h"
#include "Framework/XDIEntryFunctions.h"

#include <QString>
#include <QStringList>

#define TEST_EXPORT __attribute__((visibility("default")))

namespace {
QStringList g_calls;
} // namespace

extern "C" TEST_EXPORT QStringList *TestCodecPlugin_Calls()
{
    return &g_calls;
}

extern "C" TEST_EXPORT unsigned long long XDICreate(unsigned int kind)
{
    return kind == 2 ? 0x2222 : 0;
}

extern "C" TEST_EXPORT void XDIClose(unsigned long long *handle)
{
    *handle = 0;
}

extern "C" TEST_EXPORT void XDIDECODER_EnableFilter(unsigned long long, const QString &xml)
{
    g_calls << xml;
}

TEST_EXPORT void XDIDECODER_EnableHW(unsigned long long, bool enable)
{
    g_calls << QStringLiteral("EnableHW %1").arg(enable);
}
