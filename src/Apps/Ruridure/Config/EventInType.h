#pragma once

// The event-in kinds of event policies that the hub's policy matching names. The numbers are
// stored in tbl_eventpolicy; the event-policy editor owns the full list and its texts.
enum eEventInType : int {
    EVENT_IN_NONE = -1,
    EVENT_IN_ALARM1_CAMERA = 0,
    EVENT_IN_ALARM2_CAMERA = 1,
    EVENT_IN_MOTION = 2,
    EVENT_IN_TRIGGER = 3, // value key "TRIGGER", trigger number counted from 0
    EVENT_IN_DISCONNECT = 4,
    EVENT_IN_VIDEOLOSS = 5,
    EVENT_IN_AUDIO_DETECTION = 7,
    EVENT_IN_VA_LINE = 8, // value key "VALINE"; 0 means any channel
    EVENT_IN_VA_FIELD = 9, // value key "VAFIELD"; 0 means any channel
    EVENT_IN_VA_ABSENT = 10,
    EVENT_IN_VA_MOTION = 11,
    EVENT_IN_VA_INTRUSION = 12, // value key "VAINTRUSION"; 0 means any channel
    EVENT_IN_VA_LOITERING = 13,
    EVENT_IN_VA_HUMAN_DETECT = 14,
    EVENT_IN_FLAME_DETECT = 15,
    EVENT_IN_HDD_ERROR = 16,
    EVENT_IN_TAMPERING = 17,
    EVENT_IN_ALARM3_CAMERA = 18,
    EVENT_IN_ALARM4_CAMERA = 19,
    EVENT_IN_ALARM_RECORDER = 20,
};
