#include "Policy/EventOutType.h"

#include <QCoreApplication>

void EnumString<eEventOutType>::RegisterEnumerators()
{
    RegisterEnumerator(EVENT_OUT_PTZ, QCoreApplication::translate("QObject", "PTZ"));
    RegisterEnumerator(EVENT_OUT_POPUP, QCoreApplication::translate("QObject", "Popup"));
    RegisterEnumerator(EVENT_OUT_EVENT_SPOT, QCoreApplication::translate("QObject", "Event Spot"));
    RegisterEnumerator(EVENT_OUT_TRIGGER, QCoreApplication::translate("QObject", "Trigger"));
    RegisterEnumerator(EVENT_OUT_SOUND, QCoreApplication::translate("QObject", "Sound"));
    RegisterEnumerator(EVENT_OUT_EMERGENCY_RECORD, QCoreApplication::translate("QObject", "Emergency Record"));
    RegisterEnumerator(EVENT_OUT_MESSAGE_POPUP, QCoreApplication::translate("QObject", "NotificationPopUp"));
}
