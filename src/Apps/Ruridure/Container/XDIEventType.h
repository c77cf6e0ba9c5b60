#pragma once

// The device event kinds of the plug-in interface, as the sessions report them and the event
// manager records them. The numbering is fixed by the plug-ins; kinds without a name here (1, 4, 10,
// 12, 13, 14) exist on the wire but the application does nothing with them. The underlying type is
// fixed so that any reported number, named or not, is a valid value.
enum XDI_EVENT_TYPE : int {
    XDI_EVENT_MOTION = 2,
    XDI_EVENT_VIDEO_LOSS = 3,
    XDI_EVENT_NETWORK_LOSS = 5,
    XDI_EVENT_ALARM = 6, // value: alarm input number, from 1
    XDI_EVENT_TRIGGER = 7, // value: trigger number
    XDI_EVENT_QUEUED_ONLY = 8, // queued, but no event policy reacts to it
    XDI_EVENT_AUDIO_DETECT = 9, // value: a detail word
    XDI_EVENT_HDD_ERROR = 11,
    XDI_EVENT_VA_MOTION = 15,
    XDI_EVENT_VA_LINE = 16, // value: line number
    XDI_EVENT_VA_FIELD = 17, // value: field number
    XDI_EVENT_VA_ABSENT = 18,
    XDI_EVENT_VA_LOITERING = 19,
    XDI_EVENT_TAMPERING = 20,
    XDI_EVENT_VA_HUMAN_DETECT = 21,
    XDI_EVENT_VA_INTRUSION = 22, // value: intrusion area number
    XDI_EVENT_FLAME_DETECT = 23,
};
