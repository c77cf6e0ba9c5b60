#pragma once

struct _XDINOTIFYMSG;
struct _XDISTREAMDATA;

// A session hands a recorded stream its plug-in's records as they are: the notice and the frame
// record of the plug-in interface.
using _LiveNotifyMsg = _XDINOTIFYMSG;
using _StreamData = _XDISTREAMDATA;

// What a device session feeds with the notices and frames of one recorded stream (a playback or
// an export). Both calls come on the plug-in's threads; the records live only during the call.
class _IStreamReceiver5
{
public:
    virtual void OnNotifyMessage(_LiveNotifyMsg *message) = 0;
    virtual void OnReceive(_StreamData *frame) = 0;
    virtual ~_IStreamReceiver5() = default;
};
