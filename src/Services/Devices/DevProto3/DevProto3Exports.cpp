// The recorder plug-in's entry file: lifecycle, the live family and the decoder and audio
// encoder families (the search family has a file of its own). The live family exports 35
// functions, those both recorder plug-ins write alike from the framework's live-family macro;
// manual triggers, stream names, P2P, division control, channel configuration, paths, satellite
// state and alarm counts are not exported, so the program offers none of them for these
// recorders. The export and setup families have files of their own. Truth values return as int.

#include "XDIExportObject.h"
#include "XDILive.h"
#include "XDISearch.h"
#include "XDISetupObject.h"

#include "Framework/IOService.h"
#include "Framework/XDIDecoder.h"
#include "Framework/XDIEncoder.h"
#include "Framework/XDIExport.h"
#include "Framework/XDILiveFunctions.h"

#include <list>

namespace {

constexpr unsigned int kProtocolId = 4;

CXDIBase *makeObject(unsigned int kind)
{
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
    case XDI_KIND_ENCODER:
        return new CXDIEncoder;
    default:
        return nullptr;
    }
}

// Every recorder connection runs on the shared I/O service while any object is open.
const bool g_serviceHooks = [] {
    CXDIObjectTable::Instance().SetServiceHooks([] { IOService::Start(); }, [] { IOService::Stop(); });
    return true;
}();

std::shared_ptr<CXDILive> live(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDILive>(handle, XDI_KIND_LIVE, caller);
}

} // namespace

XDI_DECLARE_LIFECYCLE_EXPORTS(kProtocolId, makeObject)
XDI_DECLARE_LIVE_FAMILY_EXPORTS(live)
#include "Framework/XDIDecoderExports.inc"
#include "Framework/XDIEncoderExports.inc"

extern "C" {

XDI_EXPORT int XDILIVE_ToggleRelay(unsigned long long handle, const QString &relay)
{
    if (const auto object = live(handle, __func__))
        object->ToggleRelay(relay);
    return 0;
}

XDI_EXPORT int XDILIVE_ToggleManualRecording(unsigned long long, const QString &)
{
    return 0;
}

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

XDI_EXPORT void XDILIVE_SetSupportLocrly(unsigned long long handle, int enable, const QString &a, const QString &b,
                                         const QString &c)
{
    if (const auto object = live(handle, __func__))
        object->SetSupportLocrly(enable, a, b, c);
}

XDI_EXPORT int XDILIVE_GetLocrlyAddress(unsigned long long handle, QString &address)
{
    if (const auto object = live(handle, __func__))
        object->GetLocrlyAddress(address);
    return 0;
}

XDI_EXPORT int XDILIVE_SetMicData(unsigned long long handle, char *data, int length)
{
    const auto object = live(handle, __func__);
    return object && object->SetMicData(data, length);
}

XDI_EXPORT int XDILIVE_EnableAudioTwoWay(unsigned long long handle, int on)
{
    const auto object = live(handle, __func__);
    return object && object->EnableAudioTwoWay(on);
}

XDI_EXPORT int XDILIVE_GetCameraConfig(unsigned long long handle, int channel, bool &a, QString &text, bool &b)
{
    const auto object = live(handle, __func__);
    return object && object->GetCameraConfig(channel, a, text, b);
}

XDI_EXPORT int XDILIVE_GetEventLogCount(unsigned long long handle, int first, int second, QDateTime from, QDateTime to,
                                        int pageSize)
{
    const auto object = live(handle, __func__);
    return object ? object->GetEventLogCount(first, second, from, to, pageSize) : -1;
}

XDI_EXPORT int XDILIVE_GetEventLog(unsigned long long handle, int first, int second, int start, QDateTime from,
                                   QDateTime to, int count, QString &text)
{
    const auto object = live(handle, __func__);
    return object ? object->GetEventLog(first, second, start, from, to, count, text) : 0;
}

XDI_EXPORT int XDILIVE_GetSystemLogCount(unsigned long long handle, int filter, QDateTime from, QDateTime to,
                                         int pageSize)
{
    const auto object = live(handle, __func__);
    return object ? object->GetSystemLogCount(filter, from, to, pageSize) : -1;
}

XDI_EXPORT int XDILIVE_GetSystemLog(unsigned long long handle, int filter, int start, QDateTime from, QDateTime to,
                                    int count, QString &text)
{
    const auto object = live(handle, __func__);
    return object ? object->GetSystemLog(filter, start, from, to, count, text) : 0;
}

XDI_EXPORT int XDILIVE_SetChannel(unsigned long long handle, int channel, bool shown, bool secondStream, bool apply)
{
    if (const auto object = live(handle, __func__))
        object->SetChannel(channel, shown, secondStream, apply);
    return 0;
}

XDI_EXPORT int XDILIVE_RemoveChannel(unsigned long long handle, int channel)
{
    if (const auto object = live(handle, __func__))
        object->RemoveChannel(channel);
    return 0;
}

XDI_EXPORT int XDILIVE_RemoveAllChannel(unsigned long long handle)
{
    if (const auto object = live(handle, __func__))
        object->RemoveAllChannel();
    return 0;
}

XDI_EXPORT int XDILIVE_RequestVCAMeta(unsigned long long handle, int channel, int on)
{
    const auto object = live(handle, __func__);
    return object && object->RequestVCAMeta(channel, on);
}

XDI_EXPORT void XDILIVE_Pause(unsigned long long handle, std::list<int>)
{
    if (const auto object = live(handle, __func__))
        object->Pause();
}

XDI_EXPORT void XDILIVE_Resume(unsigned long long handle, std::list<int>)
{
    if (const auto object = live(handle, __func__))
        object->Resume();
}

} // extern "C"
