// The SDK-device plug-in's entry file: lifecycle, the live family and the decoder and audio
// encoder families. The first XDICreate of any kind it makes binds the device SDK (through the
// device manager); a kind it does not make binds nothing. Truth values return as int (0 or 1).

#include "DevProto6Log.h"
#include "SdkDeviceMgr.h"
#include "XDIExportObject.h"
#include "XDILive.h"
#include "XDISearch.h"
#include "XDISetup.h"

#include "Framework/XDIDecoder.h"
#include "Framework/XDIEncoder.h"
#include "Framework/XDIExport.h"

namespace {

constexpr unsigned int kProtocolId = 1;

CXDIBase *makeObject(unsigned int kind)
{
    CXDIBase *object = nullptr;
    switch (kind) {
    case XDI_KIND_LIVE:
        object = new CXDILive;
        break;
    case XDI_KIND_SEARCH:
        object = new CXDISearch;
        break;
    case XDI_KIND_EXPORT:
        object = new CXDIExport;
        break;
    case XDI_KIND_SETUP:
        object = new CXDISetup;
        break;
    case XDI_KIND_DECODER:
        object = new CXDIDecoder;
        break;
    case XDI_KIND_ENCODER:
        object = new CXDIEncoder;
        break;
    default:
        return nullptr;
    }
    SdkDeviceMgr::getInstance();
    return object;
}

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

XDI_EXPORT unsigned int *XDILIVE_GetStreamName(unsigned long long handle, unsigned long long channel)
{
    const auto object = live(handle, __func__);
    return object ? object->GetStreamName(channel) : nullptr;
}

XDI_EXPORT void XDILIVE_SetViewLayout(unsigned long long handle, int largeLayout)
{
    if (const auto object = live(handle, __func__))
        object->SetStreamType(largeLayout != 0);
}

XDI_EXPORT void XDILIVE_SetStreamType(unsigned long long handle, XDI_LIVE_STREAM_TYPE type)
{
    if (const auto object = live(handle, __func__))
        object->SetStreamType(int(type));
}

XDI_EXPORT int XDILIVE_SetChannel(unsigned long long handle, int channel, bool shown, bool secondStream, bool)
{
    const auto object = live(handle, __func__);
    return object && object->SetChannel(channel, shown, secondStream);
}

XDI_EXPORT int XDILIVE_RemoveChannel(unsigned long long handle, int channel)
{
    const auto object = live(handle, __func__);
    if (!object)
        return 0;
    object->RemoveChannel(channel);
    return 1;
}

XDI_EXPORT int XDILIVE_RemoveAllChannel(unsigned long long handle)
{
    const auto object = live(handle, __func__);
    if (!object)
        return 0;
    object->RemoveAllChannel();
    return 1;
}

XDI_EXPORT int XDILIVE_GetSatelliteState(unsigned long long handle, _XDI_SATELLITE_STATE &state)
{
    const auto object = live(handle, __func__);
    return object && object->GetSatelliteState(state);
}

} // extern "C"
