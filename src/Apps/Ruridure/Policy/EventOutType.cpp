/*
 * Fills the look-up table that turns event-out kinds into display names, one entry for each kind
 * from 0 to 6; EVENTOUT_NONE gets no entry.
 */
#include "Policy/EventOutType.h"

#include <QCoreApplication>

void EnumString<eEventOutType>::RegisterEnumerators()
{
    RegisterEnumerator(EVENTOUT_PTZ, QCoreApplication::translate("QObject", "PTZ"));
    RegisterEnumerator(EVENTOUT_POPUP, QCoreApplication::translate("QObject", "Popup"));
    RegisterEnumerator(EVENTOUT_EVENT_SPOT, QCoreApplication::translate("QObject", "Event Spot"));
    RegisterEnumerator(EVENTOUT_TRIGGER, QCoreApplication::translate("QObject", "Trigger"));
    RegisterEnumerator(EVENTOUT_SOUND, QCoreApplication::translate("QObject", "Sound"));
    RegisterEnumerator(EVENTOUT_EMERGENCY_RECORD, QCoreApplication::translate("QObject", "Emergency Record"));
    // The source text is the translation key, so rewording it here loses its existing
    // translations.
    RegisterEnumerator(EVENTOUT_MESSAGE_POPUP, QCoreApplication::translate("QObject", "NotificationPopUp"));
}
