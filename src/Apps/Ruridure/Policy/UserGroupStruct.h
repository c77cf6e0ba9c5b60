#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

class DEVICE_INFO;
class QDataStream;
struct tagFavoriteStruct;

// One group of operator accounts; groups may nest. The GUID keys are the configuration hub's
// run-time identities and are not stored; a list insert uses them to find a group's parent.
struct tagUserGroupStruct
{
    QString unique_key; // persistent identity of the stored row
    QString guid;
    QString parent_guid; // empty for a top-level group
    qint32 user_group_index = 0; // row index
    qint32 parent_user_group_index = 0; // 0 for a top-level group
    QString user_group_name;
    qint32 permission_level = 0;
    quint64 authority = 0; // bit set of rights; a new group has none until it is given them
    QString allow_device;
    QString allow_favorite;
    QString allow_device_group;

    // Held in memory only; the configuration hub links them when it loads the groups.
    QList<QSharedPointer<tagUserGroupStruct>> child_groups;
    QMap<QString, QSharedPointer<DEVICE_INFO>> device_map; // devices offered to the group's users, by GUID
    QMap<QString, QSharedPointer<tagFavoriteStruct>> favorite_map; // by favourite GUID
};

// The group's own fields as a data stream carries them (guid, index, name, level, authority as a
// signed 64-bit number, the three allow lists). A short stream leaves the reader's status set.
QDataStream &operator<<(QDataStream &out, const tagUserGroupStruct &group);
QDataStream &operator>>(QDataStream &in, tagUserGroupStruct &group);

using TySpUserGroupInfo = QSharedPointer<tagUserGroupStruct>;

Q_DECLARE_METATYPE(TySpUserGroupInfo)
