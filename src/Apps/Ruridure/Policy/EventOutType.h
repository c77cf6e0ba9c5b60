#pragma once

#include "Basis/Common/EnumString.h"

// The event-out kinds of event policies (the action a policy runs), as tbl_eventpolicy stores them.
enum eEventOutType : int {
    EVENTOUT_NONE = -1,
    EVENTOUT_PTZ = 0,
    EVENTOUT_POPUP = 1,
    EVENTOUT_EVENT_SPOT = 2,
    EVENTOUT_TRIGGER = 3,
    EVENTOUT_SOUND = 4,
    EVENTOUT_EMERGENCY_RECORD = 5,
    EVENTOUT_MESSAGE_POPUP = 6,
};

// The shown names of the kinds (the live event list's EVENTOUT cell), translated in the context
// QObject when the table is filled, that is on the first look-up: a language installed later does
// not change them.
template<>
struct EnumString<eEventOutType> : EnumStringBase<eEventOutType>
{
    static void RegisterEnumerators();
};
