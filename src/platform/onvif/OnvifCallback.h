#pragma once

#include "onvif/OnvifExport.h"
#include "onvif/OnvifTypes.h"

// What a client object reports, on the library's own thread. A receiver must not call the
// client's waiting operations (GetDeviceStatusInfo and the like) from inside a callback: they
// fail at once with ONVIF_ERROR_STATE there. CloseEventStream may be called.
class ONVIF_EXPORT OnvifCallback
{
public:
    virtual ~OnvifCallback();

    // A WS-Discovery match.
    virtual void onScanMatch(ParamScanMatch match) = 0;
    // A notification of the event stream.
    virtual void onMetaData(_MetaDataParam param) = 0;
};
