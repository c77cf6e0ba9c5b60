// A device-protocol plug-in for the adapter tests: it records every call and answers what
// the test asks. It exports a few functions of each family, not all, so the tests can see
// both a present and a missing export.
#include "xditestplugin.h"

#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIExportFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIRecords.h"
#include "Framework/XDISearchFunctions.h"
#include "Framework/XDISetupFunctions.h"

#include <stdexcept>

// C linkage keeps each export's plain, unmangled name, so a lookup by that name finds it; it also
// rules out two exports that share a name and differ only in parameters.
#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One state serves all handles and families, and no lock guards it, so calls into the plug-in must
// not overlap.
TestPluginState g_state;

// Records first and throws last, so a call that fails on request still shows up in `calls`. Code
// after called() in an export is then skipped, and output arguments keep the caller's values.
// Without a text, `lastText` keeps the one from an earlier call.
void called(const char *name, unsigned long long handle, const QString *text = nullptr)
{
    g_state.calls << QString::fromLatin1(name);
    g_state.handle = handle;
    if (text)
        g_state.lastText = *text;
    if (g_state.throwNext) {
        // Cleared before the throw, so one request fails exactly one call.
        g_state.throwNext = false;
        throw std::runtime_error("test plug-in failure");
    }
}

} // namespace

// Hands out the live object, not a copy: what a test writes here takes effect on the next call.
TEST_EXPORT TestPluginState *TestPlugin_State()
{
    return &g_state;
}

// Creating and closing are only counted. They bypass called(), so they never appear in `calls` and
// leave a pending `throwNext` armed for the next recorded call.
TEST_EXPORT unsigned long long XDICreate(unsigned int kind)
{
    ++g_state.creates;
    g_state.lastKind = kind;
    return g_state.createResult;
}

// `handle` must not be null, as it is written unchecked.
TEST_EXPORT void XDIClose(unsigned long long *handle)
{
    ++g_state.closes;
    *handle = 0;
}

TEST_EXPORT int XDILIVE_Connect(unsigned long long h, const QString &xml)
{
    called("XDILIVE_Connect", h, &xml);
    return g_state.result;
}

TEST_EXPORT int XDILIVE_OpenStream(unsigned long long h, const QString &xml)
{
    called("XDILIVE_OpenStream", h, &xml);
    return g_state.result;
}

TEST_EXPORT int XDILIVE_GetChannelStatus(unsigned long long h, const QString &xml, QString *answer)
{
    called("XDILIVE_GetChannelStatus", h, &xml);
    *answer = g_state.answer;
    return g_state.result;
}

TEST_EXPORT int XDILIVE_DoPTZAction(unsigned long long h, _XDIPTZBASE *record)
{
    called("XDILIVE_DoPTZAction", h);
    // The copied fields start 8 bytes into the record, while `m_size` is compared with offsets
    // from its beginning.
    const int *fields = reinterpret_cast<const int *>(reinterpret_cast<const char *>(record) + 8);
    // Copies a field only if its four bytes lie wholly within `m_size`. With a size of 24, i = 3
    // passes (8 + 16 = 24) and i = 4 stops, so four fields are copied; all ten need 48. Later
    // entries keep the values of an earlier call.
    for (int i = 0; i < 10 && 8 + 4 * (i + 1) <= record->m_size; ++i)
        g_state.ptz[i] = fields[i];
    return 1;
}

TEST_EXPORT void XDILIVE_SetViewLayout(unsigned long long h, int many)
{
    called("XDILIVE_SetViewLayout", h);
    // Set after called(), so a requested failure leaves the old flag, unlike in the SetP2PInfo
    // exports, which store it first.
    g_state.flag = many != 0;
}

TEST_EXPORT int XDILIVE_ToggleRelay(unsigned long long h, const QString &xml)
{
    called("XDILIVE_ToggleRelay", h, &xml);
    return 1;
}

TEST_EXPORT int XDISEARCH_GetOverlappedInfo(unsigned long long h, const QString &xml, QString *answer)
{
    called("XDISEARCH_GetOverlappedInfo", h, &xml);
    *answer = g_state.answer;
    return g_state.result;
}

TEST_EXPORT void XDISEARCH_DoPlayback(unsigned long long h, const QString &xml)
{
    called("XDISEARCH_DoPlayback", h, &xml);
}

TEST_EXPORT int XDISEARCH_GetPosEventCount(unsigned long long h, const QString &xml, int &count)
{
    called("XDISEARCH_GetPosEventCount", h, &xml);
    count = 7;
    return 1;
}

TEST_EXPORT unsigned long long XDISEARCH_CalcExportDataSize(unsigned long long h, const QString &xml)
{
    called("XDISEARCH_CalcExportDataSize", h, &xml);
    // Needs more than 32 bits: cut to 32 it would read 3197704724, so a narrowed return type shows
    // up.
    return 123456789012ULL;
}

TEST_EXPORT int XDIEXPORT_Connect(unsigned long long h, const QString &xml)
{
    called("XDIEXPORT_Connect", h, &xml);
    return 1;
}

TEST_EXPORT int XDIEXPORT_Start(unsigned long long h, const QString &xml)
{
    called("XDIEXPORT_Start", h, &xml);
    return 1;
}

TEST_EXPORT unsigned long long XDIEXPORT_CalcDataSize(unsigned long long h, const QString &xml)
{
    called("XDIEXPORT_CalcDataSize", h, &xml);
    // Differs from the search family's size, so a call routed to the wrong family is noticed.
    return 42;
}

TEST_EXPORT int XDISETUP_OpenSetup(unsigned long long h, const QString &xml)
{
    called("XDISETUP_OpenSetup", h, &xml);
    return 1;
}

// The exports the live, search, export and setup families share under their own prefix: each
// records its name, the handler type or channel count in `count`, and answers `result`.
#define TEST_HANDLER_EXPORTS(Prefix) \
    TEST_EXPORT void Prefix##_RegisterHandler(unsigned long long h, int type, void *, void *) \
    { \
        g_state.count = type; \
        called(#Prefix "_RegisterHandler", h); \
    } \
    TEST_EXPORT void Prefix##_UnregisterAllHandlers(unsigned long long h, int type) \
    { \
        g_state.count = type; \
        called(#Prefix "_UnregisterAllHandlers", h); \
    }
// `##` builds the export's name and `#` the matching text for `calls`. The address is filled in
// whatever `result` says, and of the three P2P strings only the first is kept, in `lastText`.
#define TEST_RELAY_EXPORTS(Prefix) \
    TEST_EXPORT int Prefix##_IsSupportLocrly(unsigned long long h) \
    { \
        called(#Prefix "_IsSupportLocrly", h); \
        return g_state.result; \
    } \
    TEST_EXPORT int Prefix##_GetLocrlyAddress(unsigned long long h, QString &address) \
    { \
        called(#Prefix "_GetLocrlyAddress", h); \
        address = QStringLiteral("relay.example"); \
        return g_state.result; \
    } \
    TEST_EXPORT void Prefix##_SetP2PInfo(unsigned long long h, bool enable, QString a, QString, QString) \
    { \
        g_state.flag = enable; \
        called(#Prefix "_SetP2PInfo", h, &a); \
    }
// OpenStreamEx keeps just the number of channels, not which ones: a list of 3, 5 and 8 leaves
// `count` at 3.
#define TEST_RECORDED_STREAM_EXPORTS(Prefix) \
    TEST_EXPORT int Prefix##_OpenStreamEx(unsigned long long h, const QString &xml, std::list<int> channels) \
    { \
        g_state.count = int(channels.size()); \
        called(#Prefix "_OpenStreamEx", h, &xml); \
        return g_state.result; \
    } \
    TEST_EXPORT void Prefix##_CloseStreamAll(unsigned long long h, const QString &xml) \
    { \
        called(#Prefix "_CloseStreamAll", h, &xml); \
    }

// Each line defines whole functions, for example XDILIVE_RegisterHandler, so it belongs at file
// scope, and repeating one for the same prefix would be a redefinition.
TEST_HANDLER_EXPORTS(XDILIVE)
TEST_HANDLER_EXPORTS(XDISEARCH)
TEST_HANDLER_EXPORTS(XDIEXPORT)
TEST_HANDLER_EXPORTS(XDISETUP)
TEST_RELAY_EXPORTS(XDILIVE)
TEST_RELAY_EXPORTS(XDISEARCH)
TEST_RELAY_EXPORTS(XDIEXPORT)
TEST_RECORDED_STREAM_EXPORTS(XDISEARCH)
TEST_RECORDED_STREAM_EXPORTS(XDIEXPORT)
