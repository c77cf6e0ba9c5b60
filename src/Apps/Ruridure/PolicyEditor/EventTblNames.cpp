#include "PolicyEditor/EventTblView.h"

#include <QCoreApplication>

namespace {
QString Name(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}
} // namespace

void EnumString<QEventTblView::eEventInIndex>::RegisterEnumerators()
{
    using V = QEventTblView;
    RegisterEnumerator(V::EVENTIN_INDEX_ALARM1, Name("Alarm1(Camera)"));
    RegisterEnumerator(V::EVENTIN_INDEX_ALARM2, Name("Alarm2(Camera)"));
    RegisterEnumerator(V::EVENTIN_INDEX_MOTION, Name("Motion"));
    RegisterEnumerator(V::EVENTIN_INDEX_TRIGGER, Name("Trigger"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_LINE, Name("VA Line"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_FIELD, Name("VA Field"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_ABSENT, Name("VA Absent"));
    RegisterEnumerator(V::EVENTIN_INDEX_AUDIO, Name("Audio Detection"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_MOTION, Name("VA Motion"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_INTRUSION, Name("VA Intrusion"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_LOITERING, Name("VA Loitering"));
    RegisterEnumerator(V::EVENTIN_INDEX_VA_HUMAN, Name("VA Human Detect"));
    RegisterEnumerator(V::EVENTIN_INDEX_DISCONNECT, Name("Disconnect"));
    RegisterEnumerator(V::EVENTIN_INDEX_VIDEOLOSS, Name("VideoLoss"));
    RegisterEnumerator(V::EVENTIN_INDEX_FLAME, Name("Flame Detect"));
    RegisterEnumerator(V::EVENTIN_INDEX_HDD_ERROR, Name("HDD Error"));
    RegisterEnumerator(V::EVENTIN_INDEX_TAMPERING, Name("Tampering"));
    RegisterEnumerator(V::EVENTIN_INDEX_ALARM3, Name("Alarm3(Camera)"));
    RegisterEnumerator(V::EVENTIN_INDEX_ALARM4, Name("Alarm4(Camera)"));
    RegisterEnumerator(V::EVENTIN_INDEX_RECORDER_ALARM, Name("Alarm(Recorder)"));
}

void EnumString<QEventTblView::eEventOutIndex>::RegisterEnumerators()
{
    using V = QEventTblView;
    RegisterEnumerator(V::EVENTOUT_INDEX_PTZ, Name("PTZ"));
    RegisterEnumerator(V::EVENTOUT_INDEX_POPUP, Name("Popup"));
    RegisterEnumerator(V::EVENTOUT_INDEX_EVENT_SPOT, Name("Event Spot"));
    RegisterEnumerator(V::EVENTOUT_INDEX_TRIGGER, Name("Trigger"));
    RegisterEnumerator(V::EVENTOUT_INDEX_SOUND, Name("Sound"));
    RegisterEnumerator(V::EVENTOUT_INDEX_EMERGENCY_RECORD, Name("Emergency Record"));
    RegisterEnumerator(V::EVENTOUT_INDEX_MESSAGE_POPUP, Name("Message Popup"));
}
