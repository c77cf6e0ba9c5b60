/*
 * Builds, queries and repairs the weekly hour flags of a policy's schedule.
 */
#include "Policy/EventPolicyStruct.h"

#include <QVector>

tagEventPolicyScheduleStruct::tagEventPolicyScheduleStruct()
{
    const QList<bool> allHours = QVector<bool>(kHours, true).toList();
    for (int weekday = 1; weekday <= kWeekdays; ++weekday)
        day_hours.insert(weekday, allHours);
}

bool tagEventPolicyScheduleStruct::IsOn(int weekday, int hour) const
{
    // Both look-ups use defaults, so hour 24 or weekday 0 reads as off and inserts nothing.
    return day_hours.value(weekday).value(hour, false);
}

void tagEventPolicyScheduleStruct::Normalize()
{
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        // operator[] inserts an empty list for a missing day, which the padding then fills.
        QList<bool> &hours = day_hours[weekday];
        while (hours.size() < kHours)
            hours << false;
        while (hours.size() > kHours)
            hours.removeLast();
    }
}
