#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

class DEVICE_INFO;

// One group of devices; groups may nest. The configuration hub fills and reads the fields
// directly: it gives the run-time GUID, composes the device list and resolves the members.
struct _DEVICE_GROUP_INFO
{
    QString strUniqueKey; // persistent identity of the stored row
    QString strGuid; // run-time identity; the key under which device records hold the group
    QString strParentGuid; // empty for a top-level group
    qint64 nIndex = 0; // row id of the stored group
    qint64 nParentIndex = 0; // 0 for a top-level group
    QString strName;
    QString strDeviceList; // member device indexes as decimals joined by ","
    bool bFlag = false;
    int nSequence = 0; // position in the display order
    QList<QSharedPointer<DEVICE_INFO>> lstDevices; // resolved from the device list; not stored
    QList<QSharedPointer<_DEVICE_GROUP_INFO>> lstChildGroups; // not stored
};

using TySpDeviceGroupInfo = QSharedPointer<_DEVICE_GROUP_INFO>;

Q_DECLARE_METATYPE(TySpDeviceGroupInfo)
