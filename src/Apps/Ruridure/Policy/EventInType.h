#pragma once

// The event-in kinds of event policies (which device event sets a policy off), as tbl_eventpolicy
// stores them. 6 is no kind; kinds 3, 8, 9 and 12 carry an option that narrows the match.
enum eEventInType : int {
    EVENTIN_NONE = -1,
    EVENTIN_ALARM1 = 0,
    EVENTIN_ALARM2 = 1,
    EVENTIN_MOTION = 2,
    EVENTIN_TRIGGER = 3, // option "TRIGGER": trigger input counted from 0
    EVENTIN_DISCONNECT = 4,
    EVENTIN_VIDEOLOSS = 5,
    EVENTIN_AUDIO = 7,
    EVENTIN_VA_LINE = 8, // option "VALINE": 0 any line direction
    EVENTIN_VA_FIELD = 9, // option "VAFIELD": 0 any field event
    EVENTIN_VA_ABSENT = 10,
    EVENTIN_VA_MOTION = 11,
    EVENTIN_VA_INTRUSION = 12, // option "VAINTRUSION": 0 any intrusion event
    EVENTIN_VA_LOITERING = 13,
    EVENTIN_VA_HUMAN = 14,
    EVENTIN_FLAME = 15,
    EVENTIN_HDD_ERROR = 16,
    EVENTIN_TAMPERING = 17,
    EVENTIN_ALARM3 = 18,
    EVENTIN_ALARM4 = 19,
    EVENTIN_RECORDER_ALARM = 20, // alarm input 1 of a recorder's camera channel
};
