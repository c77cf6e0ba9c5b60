/*
 * Registers the display names of the event-in kinds and event-out actions, one function for each
 * enum declared in the view's header. Each text goes through QObject::tr at the moment of
 * registering, so it takes the language in force then, and a translator installed later does not
 * alter strings already made.
 */
#include "PolicyEditor/EventTblView.h"

#include <QObject>

// The names show in the policy table's combos, translated when the table is first filled.

void EnumString<QEventTblView::eEventInIndex>::RegisterEnumerators()
{
    using V = QEventTblView;
    // The lines do not follow the numeric order: VA Line (8) comes right after Trigger (3), and
    // Disconnect (4) after VA Human Detect (14). The number 6 has no enumerator and so gets no
    // name.
    RegisterEnumerator(V::EVENTIN_INDEX_ALARM1, QObject::tr("Alarm1(Camera)"));
    RegisterEnumerator(V::EVENTIN_INDEX_ALARM2, QObject::tr("Alarm2(Camera)"));
    RegisterEnumerator(V::EVENTIN_INDEX_MOTION, QObject::tr("Motion"));
    RegisterEnumerator(V::EVENTIN_INDEX_TRIGGER, QObject::tr("Trigger"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_LINE, QObject::tr("VA Line"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_FIELD, QObject::tr("VA Field"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_ABSENT, QObject::tr("VA Absent"));
    RegisterEnumerator(V::EVENTIN_INDEX_AUDIO, QObject::tr("Audio Detection"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_MOTION, QObject::tr("VA Motion"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_INTRUSION, QObject::tr("VA Intrusion"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_LOITERING, QObject::tr("VA Loitering"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_HUMAN, QObject::tr("VA Human Detect"));
    RegisterEnumerator(V::EVENTIN_INDEX_DISCONNECT, QObject::tr("Disconnect"));
    RegisterEnumerator(V::EVENTIN_INDEX_VIDEOLOSS, QObject::tr("VideoLoss"));
    RegisterEnumerator(V::EVENTIN_INDEX_FLAME, QObject::tr("Flame Detect"));
    RegisterEnumerator(V::EVENTIN_INDEX_HDD_ERROR, QObject::tr("HDD Error"));
    RegisterEnumerator(V::EVENTIN_INDEX_TAMPERING, QObject::tr("Tampering"));
    RegisterEnumerator(V::EVENTIN_INDEX_ALARM3, QObject::tr("Alarm3(Camera)"));
    RegisterEnumerator(V::EVENTIN_INDEX_ALARM4, QObject::tr("Alarm4(Camera)"));
    RegisterEnumerator(V::EVENTIN_INDEX_RECORDER_ALARM, QObject::tr("Alarm(Recorder)"));
}

// These values run from 0 to 6 without a gap, and the view leans on that: slotEventOutIndexChanged
// takes a combo position directly as one of them.
void EnumString<QEventTblView::eEventOutIndex>::RegisterEnumerators()
{
    using V = QEventTblView;
    RegisterEnumerator(V::EVENTOUT_INDEX_PTZ, QObject::tr("PTZ"));
    RegisterEnumerator(V::EVENTOUT_INDEX_POPUP, QObject::tr("Popup"));
    RegisterEnumerator(V::EVENTOUT_INDEX_EVENT_SPOT, QObject::tr("Event Spot"));
    // Shares its source text and context with the event-in "Trigger", so both use one translation
    // entry.
    RegisterEnumerator(V::EVENTOUT_INDEX_TRIGGER, QObject::tr("Trigger"));
    RegisterEnumerator(V::EVENTOUT_INDEX_SOUND, QObject::tr("Sound"));
    RegisterEnumerator(V::EVENTOUT_INDEX_EMERGENCY_RECORD, QObject::tr("Emergency Record"));
    RegisterEnumerator(V::EVENTOUT_INDEX_MESSAGE_POPUP, QObject::tr("Message Popup"));
}
