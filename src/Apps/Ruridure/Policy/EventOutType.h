#pragma once

#include "Basis/Common/EnumString.h"

// The event-out kinds of event policies (the action a policy runs), as tbl_eventpolicy stores them.
enum eEventOutType : int {
    EVENT_OUT_PTZ = 0,
    EVENT_OUT_POPUP = 1,
    EVENT_OUT_EVENT_SPOT = 2,
    EVENT_OUT_TRIGGER = 3,
    EVENT_OUT_SOUND = 4,
    EVENT_OUT_EMERGENCY_RECORD = 5,
    EVENT_OUT_MESSAGE_POPUP = 6,
};

// The shown names of the kinds (the live event list's EVENTOUT cell), translated in the context
// QObject when the table is filled, that is on the first look-up: a language installed later does
// not change them.
template<>
struct EnumString<eEventOutType> : EnumStringBase<eEventOutType>
{
    static void RegisterEnumerators();
};
