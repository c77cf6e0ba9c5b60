#pragma once

#include <QMap>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

class DEVICE_INFO;
struct _DEVICE_GROUP_INFO;
struct tagFavoriteStruct;

// One operator account. The password is held in clear in memory; only its enciphered form is
// stored. The allow lists are index-list texts ("3,7") that the configuration hub composes and
// resolves; the database stores them as they are.
struct _PX_USER_INFO
{
    static constexpr quint64 kAllRights = 8191;

    qint32 permission_level = 1;
    quint64 authority = kAllRights; // bit set of rights
    bool full_access = false; // the built-in administrator made for a new database; not stored
    qint32 user_index = 0; // row index
    QString id; // login ID, unique
    QString password;
    qint32 user_group_index = 0;
    QString allow_device;
    QString allow_favorite;
    QString allow_device_group;
    QString unique_key; // persistent identity of the stored row
    QString user_name; // display name

    // Held in memory only; the configuration hub fills them when it loads or creates the user.
    QString previous_password; // the password before the current edit: a modify form that leaves it blank keeps it
    QString password_extra; // the text after the password that the database does not keep
    QString guid; // run-time identity given by the configuration hub
    QString user_group_name;
    QString group_guid;
    bool all_devices = false; // the built-in first user may use every device
    bool all_favorites = false;
    bool all_device_groups = false;
    QMap<QString, QSharedPointer<DEVICE_INFO>> device_map; // allowed devices by device GUID
    QMap<QString, QSharedPointer<_DEVICE_GROUP_INFO>> device_group_map; // allowed groups by group GUID
    QMap<QString, QSharedPointer<tagFavoriteStruct>> favorite_map; // allowed favourites by favourite GUID
};

using TySpUserInfo = QSharedPointer<_PX_USER_INFO>;

Q_DECLARE_METATYPE(TySpUserInfo)
