#include "Policy/EventPolicyStruct.h"

#include <QVector>

tagEventPolicyStruct::tagEventPolicyStruct()
{
    const QList<bool> allHours = QVector<bool>(kHours, true).toList();
    for (int weekday = 1; weekday <= kWeekdays; ++weekday)
        schedule.insert(weekday, allHours);
}
