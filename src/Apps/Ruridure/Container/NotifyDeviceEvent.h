#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The notice of one handled device event, as it travels to the live event list and to display
// panels; copied by value through queued signals.
struct _NOTIFY_DEVICE_EVENT
{
    QDateTime dtTime = QDateTime::currentDateTime();
    int nType = 0; // XDI_EVENT_TYPE
    QString strGuid; // the device's GUID
    qint64 nValue = 0;
    QString strText;
    int nChannel = -1;
    QStringList lstPolicyGuids; // the event policies whose action ran
};

typedef _NOTIFY_DEVICE_EVENT NOTIFY_DEVICE_EVENT;
typedef _NOTIFY_DEVICE_EVENT *PNOTIFY_DEVICE_EVENT;

Q_DECLARE_METATYPE(NOTIFY_DEVICE_EVENT)
Q_DECLARE_METATYPE(PNOTIFY_DEVICE_EVENT)
