#pragma once

// The event-in kinds of event policies that the hub's policy matching names. The numbers are
// stored in tbl_eventpolicy; the event-policy editor owns the full list and its texts.
enum eEventInType : int {
    EVENT_IN_NONE = -1,
    EVENT_IN_MOTION = 2,
    EVENT_IN_TRIGGER = 3, // value key "TRIGGER", trigger number counted from 0
    EVENT_IN_VA_LINE = 8, // value key "VALINE"; 0 means any channel
    EVENT_IN_VA_FIELD = 9, // value key "VAFIELD"; 0 means any channel
    EVENT_IN_VA_INTRUSION = 12, // value key "VAINTRUSION"; 0 means any channel
};
