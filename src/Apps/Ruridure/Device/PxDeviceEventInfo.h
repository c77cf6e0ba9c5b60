#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One processed device event as the device event manager publishes it on a device record and to
// the configuration hub. Copied by value.
struct _PXDEVICE_EVENT_INFO_T
{
    QDateTime dtTime = QDateTime::currentDateTime();
    int nType = 0; // XDI_EVENT_TYPE
    QString strUniqueKey; // the device's stored identity (DEVICE_INFO::GetUniqueKey)
    qint64 nValue = 0; // e.g. the alarm input or trigger number
    QString strText;
    int nChannel = -1;
    QStringList lstPolicyGuids; // the event policies that applied
};

typedef _PXDEVICE_EVENT_INFO_T PXDEVICE_EVENT_INFO_T;

Q_DECLARE_METATYPE(PXDEVICE_EVENT_INFO_T)
