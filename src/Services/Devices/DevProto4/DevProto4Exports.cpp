// The camera plug-in's entry file. Only the live and decoder families do work; the search,
// export and setup families answer with fixed results without reaching their objects, so a
// camera offers live video, events and status and nothing recorded. Functions that return a
// truth value return it as int (0 or 1), which is how the program reads them.

#include "DevProto4.h"
#include "XDILive.h"
#include "XDIObjects.h"

#include "Framework/IOService.h"
#include "Framework/XDIDecoder.h"
#include "Framework/XDIExport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QPoint>
#include <QSize>

// A declaration is enough, since the setup family only takes a pointer to it and never looks
// inside; the file needs no widget header.
class QWidget;

namespace {

Q_LOGGING_CATEGORY(lcDevProto4Entry, "ruridure.devproto4", QtWarningMsg)

constexpr unsigned int kProtocolId = 4;

// Creates the object behind a new handle. Search, export and setup objects are created as well,
// although their functions below never look them up, so that the host can open a handle of each
// kind.
CXDIBase *makeObject(unsigned int kind)
{
    // The objects' sessions, timers and device checks run in Qt event loops, and closing a live
    // object waits for them: without an application object that wait never ends. Refusing here
    // gives the host a null handle it can act on instead of a hang at close.
    if (!QCoreApplication::instance()) {
        qCWarning(lcDevProto4Entry, "XDICreate(%u) refused: the host has no QCoreApplication", kind);
        return nullptr;
    }
    switch (kind) {
    case XDI_KIND_LIVE:
        return new CXDILive;
    case XDI_KIND_SEARCH:
        return new CXDISearch;
    case XDI_KIND_DECODER:
        return new CXDIDecoder;
    case XDI_KIND_EXPORT:
        return new CXDIExport;
    case XDI_KIND_SETUP:
        return new CXDISetup;
    // An unknown kind gives null, the same answer as a missing application object but without a
    // log line.
    default:
        return nullptr;
    }
}

// The shared I/O service runs while any object of this plug-in is open.
const bool g_serviceHooks = [] {
    // The variable exists for its initializer, which runs as the library is loaded, so the hooks
    // are in place before the host can create an object through the exports. Its value is not
    // read.
    CXDIObjectTable::Instance().SetServiceHooks([] { IOService::Start(); }, [] { IOService::Stop(); });
    return true;
}();

// The lookup shared by the live functions. The caller must test for null, and the shared pointer
// it holds keeps the object alive until its call returns, even if the handle is closed on another
// thread meanwhile. The caller's name is handed on to the lookup.
std::shared_ptr<CXDILive> live(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDILive>(handle, XDI_KIND_LIVE, caller);
}

} // namespace

// Defined here and not in the header, so that the library has these two symbols to export.
DevProto4::DevProto4() = default;
DevProto4::~DevProto4() = default;

// The macros receive makeObject and live by name, so both must be declared above this point.
XDI_DECLARE_LIFECYCLE_EXPORTS(kProtocolId, makeObject)
XDI_DECLARE_HANDLER_EXPORTS(XDILIVE_, XDI_KIND_LIVE)
XDI_DECLARE_CONNECTION_EXPORTS(XDILIVE_, live)
XDI_DECLARE_STREAM_EXPORTS(XDILIVE_, live)
#include "Framework/XDIDecoderExports.inc"

extern "C" {

// --- Live family -------------------------------------------------------------------------------

XDI_DECLARE_PTZ_EXPORTS(XDILIVE_, live)

XDI_EXPORT int XDILIVE_ToggleRelay(unsigned long long handle, const QString &xml)
{
    // The && turns the object's answer into 0 or 1, and a handle without a live object gives 0.
    const auto object = live(handle, __func__);
    return object && object->ToggleRelay(xml);
}

// The answer's length in characters, 0 when nothing was answered.
XDI_EXPORT int XDILIVE_GetChannelStatus(unsigned long long handle, const QString &xml, QString *result)
{
    // Without an object the result text is not touched, so the caller should go by the returned
    // length.
    const auto object = live(handle, __func__);
    return object ? object->ChannelStatusText(xml, result) : 0;
}

XDI_EXPORT int XDILIVE_ToggleManualRecording(unsigned long long handle, const QString &xml)
{
    const auto object = live(handle, __func__);
    return object && object->ToggleManualRecording(xml);
}

// A void function cannot report a handle that finds no object; the call then has no effect.
XDI_EXPORT void XDILIVE_SetEventChannel(unsigned long long handle, unsigned long long channels)
{
    if (const auto object = live(handle, __func__))
        object->SetEventChannel(channels);
}

// The comparison makes a truth value of the number, so 1, 2 and -1 all choose the large layout.
// This calls a method of the same name as XDILIVE_SetStreamType does, but with a bool and not the
// enum.
XDI_EXPORT void XDILIVE_SetViewLayout(unsigned long long handle, int largeLayout)
{
    if (const auto object = live(handle, __func__))
        object->SetStreamType(largeLayout != 0);
}

XDI_EXPORT void XDILIVE_SetStreamType(unsigned long long handle, XDI_LIVE_STREAM_TYPE type)
{
    if (const auto object = live(handle, __func__))
        object->SetStreamType(type);
}

// A null trigger is answered with 0 here and never reaches the object. Otherwise the object's own
// result is passed on, not reduced by && as in the toggles.
XDI_EXPORT int XDILIVE_DoManualTrigger(unsigned long long handle, _XDITRIGGERBASE *trigger)
{
    const auto object = live(handle, __func__);
    return object && trigger ? object->DoManualTrigger(trigger) : 0;
}

// --- Search family: fixed results ----------------------------------------------------------------

XDI_EXPORT int XDISEARCH_Connect(unsigned long long, const QString &)
{
    // The parameters are unnamed throughout these families because none is read: any handle, even
    // an invalid one, gets the same answer. The functions must stay, since a host that looks them
    // up by name would miss them.
    return 0;
}
XDI_EXPORT void XDISEARCH_Disconnect(unsigned long long) { }
XDI_EXPORT int XDISEARCH_IsConnected(unsigned long long)
{
    return 0;
}
XDI_EXPORT int XDISEARCH_OpenStream(unsigned long long, const QString &)
{
    return 0;
}
XDI_EXPORT void XDISEARCH_CloseStream(unsigned long long, const QString &) { }
XDI_EXPORT void XDISEARCH_CloseStreamAll(unsigned long long, const QString &) { }
XDI_EXPORT int XDISEARCH_IsStreamOpened(unsigned long long, const QString &)
{
    return 0;
}
// The callback and its context are dropped, not stored, so nothing is ever called through them and
// the two functions that unregister have nothing to undo.
XDI_EXPORT void XDISEARCH_RegisterHandler(unsigned long long, int, void *, void *) { }
XDI_EXPORT void XDISEARCH_UnregisterHandler(unsigned long long, int, void *, void *) { }
XDI_EXPORT void XDISEARCH_UnregisterAllHandlers(unsigned long long, int) { }
// The result pointer is never written, so null is harmless here and a caller's text keeps its old
// content.
XDI_EXPORT int XDISEARCH_GetRecordStatus(unsigned long long, const QString &, QString *)
{
    return 0;
}
XDI_EXPORT int XDISEARCH_GetOverlappedInfo(unsigned long long, const QString &, QString *)
{
    return 0;
}
XDI_EXPORT int XDISEARCH_SelectOverlappedSection(unsigned long long, const QString &)
{
    return 0;
}
XDI_EXPORT void XDISEARCH_DoPlayback(unsigned long long, const QString &) { }
XDI_EXPORT int XDISEARCH_QueryEventCount(unsigned long long, const QString &)
{
    return 0;
}
XDI_EXPORT int XDISEARCH_QueryEvents(unsigned long long, const QString &, QString *)
{
    return 0;
}
XDI_EXPORT unsigned long long XDISEARCH_CalcExportDataSize(unsigned long long, const QString &)
{
    return 0;
}
// The count is left as the caller set it; only the returned 0 says that there is none.
XDI_EXPORT int XDISEARCH_GetEventCount(unsigned long long, const QString &, int &)
{
    return 0;
}
XDI_EXPORT int XDISEARCH_GetEvents(unsigned long long, const QString &, QString &)
{
    return 0;
}
// Answers 1, unlike XDISEARCH_GetEventCount, yet leaves the count alone: a caller that starts from
// 0 reads a successful query with no events.
XDI_EXPORT int XDISEARCH_GetPosEventCount(unsigned long long, const QString &, int &)
{
    return 1;
}
// Goes with the count above: it returns 1 and leaves the text unchanged.
XDI_EXPORT int XDISEARCH_GetPosEvents(unsigned long long, const QString &, QString &)
{
    return 1;
}
// C linkage keeps parameter types out of the symbol name, so a changed list, such as the date by
// reference, would still link and only go wrong when called.
XDI_EXPORT int XDISEARCH_GetThumbnail(unsigned long long, int, QDateTime, unsigned long long, int)
{
    return 0;
}

// --- Export family: fixed results ----------------------------------------------------------------

XDI_EXPORT int XDIEXPORT_Connect(unsigned long long, const QString &)
{
    return 0;
}
XDI_EXPORT void XDIEXPORT_Disconnect(unsigned long long) { }
XDI_EXPORT int XDIEXPORT_IsConnected(unsigned long long)
{
    return 0;
}
XDI_EXPORT int XDIEXPORT_OpenStream(unsigned long long, const QString &)
{
    return 0;
}
XDI_EXPORT void XDIEXPORT_CloseStream(unsigned long long, const QString &) { }
XDI_EXPORT void XDIEXPORT_CloseStreamAll(unsigned long long, const QString &) { }
XDI_EXPORT int XDIEXPORT_IsStreamOpened(unsigned long long, const QString &)
{
    return 0;
}
// Nothing is started, which agrees with XDIEXPORT_IsStarted answering 0 and XDIEXPORT_Stop doing
// nothing.
XDI_EXPORT int XDIEXPORT_Start(unsigned long long, const QString &)
{
    return 0;
}
XDI_EXPORT void XDIEXPORT_Stop(unsigned long long) { }
XDI_EXPORT int XDIEXPORT_IsStarted(unsigned long long)
{
    return 0;
}
// The size is returned in 64 bits, so the type must stay even though the answer is zero.
XDI_EXPORT unsigned long long XDIEXPORT_CalcDataSize(unsigned long long, const QString &)
{
    return 0;
}
XDI_EXPORT void XDIEXPORT_RegisterHandler(unsigned long long, int, void *, void *) { }
XDI_EXPORT void XDIEXPORT_UnregisterHandler(unsigned long long, int, void *, void *) { }
XDI_EXPORT void XDIEXPORT_UnregisterAllHandlers(unsigned long long, int) { }

// --- Setup family: fixed results -----------------------------------------------------------------

XDI_EXPORT int XDISETUP_Connect(unsigned long long, const QString &)
{
    return 0;
}
// It has a name of its own because two functions with C linkage cannot be overloads of each other.
XDI_EXPORT int XDISETUP_Connect2(unsigned long long, const QString &, unsigned int, const QString &, const QString &)
{
    return 0;
}
XDI_EXPORT void XDISETUP_Disconnect(unsigned long long) { }
XDI_EXPORT int XDISETUP_IsConnected(unsigned long long)
{
    return 0;
}
XDI_EXPORT int XDISETUP_ShowSetup(unsigned long long)
{
    return 0;
}
XDI_EXPORT int XDISETUP_OpenSetup(unsigned long long, const QString &)
{
    return 0;
}
XDI_EXPORT int XDISETUP_UpgradeFirmware(unsigned long long)
{
    return 0;
}
// The widget pointer is ignored, so this returns 0 without showing a window or changing a device.
XDI_EXPORT int XDISETUP_UpgradeFirmware2(unsigned long long, QWidget *, unsigned int, const QString &)
{
    return 0;
}
// As in the other fixed families, the pointers are not kept, so the host may release its context
// at any time.
XDI_EXPORT void XDISETUP_RegisterHandler(unsigned long long, int, void *, void *) { }
XDI_EXPORT void XDISETUP_UnregisterHandler(unsigned long long, int, void *, void *) { }
XDI_EXPORT void XDISETUP_UnregisterAllHandlers(unsigned long long, int) { }

} // extern "C"
