#pragma once

#include "Device/DeviceInfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// One event policy: which kind of event, raised by which devices, triggers which action on which
// targets, with the parameters of both sides and the weekly hours in which it applies. The value
// maps and the schedule are kept twice: decoded, for the editor and the event manager, and as the
// QDataStream bytes that the configuration database stores; the database rewrites the bytes from
// the maps on every write and the maps from the bytes on every read.
struct tagEventPolicyStruct
{
    static constexpr int kWeekdays = 7; // keys 1 (Monday) to 7 (Sunday)
    static constexpr int kHours = 24; // flag i: the hour from i:00 to i:59

    tagEventPolicyStruct();

    QString uniqueKey; // persistent identity of the stored row
    QString guidKey; // run-time identity given by the configuration hub; not stored
    qint32 policyIndex = 0; // row index
    qint32 eventInType = -1; // an eEventInType value; -1 none
    QByteArray eventInValueData; // stored form of eventInValues
    QMap<QString, QString> eventInValues;
    QString eventInDeviceList; // source device indexes joined by ","
    qint32 eventOutType = -1; // an eEventOutType value; -1 none
    QByteArray eventOutValueData; // stored form of eventOutValues
    QMap<QString, QString> eventOutValues;
    QString eventOutDeviceList; // target device indexes joined by ","
    QMap<int, QList<bool>> schedule; // weekday -> 24 hour flags; a new policy applies always
    QByteArray scheduleData; // stored form of schedule
    QList<TySpDeviceInfo> eventInDevices; // the event sources
    QList<TySpDeviceInfo> eventOutDevices; // the action targets
};

using TySpEventPolicy = QSharedPointer<tagEventPolicyStruct>;

Q_DECLARE_METATYPE(TySpEventPolicy)
