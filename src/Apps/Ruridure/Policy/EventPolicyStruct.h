#pragma once

#include "Device/DeviceInfo.h"
#include "Policy/EventInType.h"
#include "Policy/EventOutType.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// The weekly hours in which a policy applies. A new schedule holds every hour of every day.
struct tagEventPolicyScheduleStruct
{
    static constexpr int kWeekdays = 7; // keys 1 (Monday) to 7 (Sunday), as QDate::dayOfWeek
    static constexpr int kHours = 24; // flag i: the hour from i:00 to i:59, local time

    tagEventPolicyScheduleStruct();

    // Whether the hour is on; a day or hour the map lacks is off.
    bool IsOn(int weekday, int hour) const;
    // Fills every missing day and hour (off) and drops flags past the 24th, so that an editor may
    // index every day and hour of the week.
    void Normalize();

    QMap<int, QList<bool>> day_hours; // weekday -> 24 hour flags
    QByteArray blob; // stored form of day_hours
};

// One event policy: which kind of event, raised by which devices, triggers which action on which
// targets, with the parameters of both sides and the weekly hours in which it applies. The value
// maps and the schedule are kept twice: decoded, for the editor and the event manager, and as the
// QDataStream bytes that the configuration database stores; the database rewrites the bytes from
// the maps on every write and the maps from the bytes on every read.
struct tagEventPolicyStruct
{
    QString unique_key; // persistent identity of the stored row
    QString guid; // run-time identity given by the configuration hub; not stored
    qint32 event_policy_index = 0; // row index
    eEventInType eventin_type = EVENTIN_NONE;
    QByteArray eventin_values_blob; // stored form of eventin_values
    QMap<QString, QString> eventin_values;
    QString eventin_device_list; // source device indexes joined by ","
    eEventOutType eventout_type = EVENTOUT_NONE;
    QByteArray eventout_values_blob; // stored form of eventout_values
    QMap<QString, QString> eventout_values;
    QString eventout_device_list; // target device indexes joined by ","
    tagEventPolicyScheduleStruct event_schedule;
    QList<TySpDeviceInfo> eventin_devices; // the event sources: the hub's own records
    QList<TySpDeviceInfo> eventout_devices; // the action targets
};

using TySpEventPolicy = QSharedPointer<tagEventPolicyStruct>;

Q_DECLARE_METATYPE(TySpEventPolicy)
