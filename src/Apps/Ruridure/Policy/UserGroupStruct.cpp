#include "Policy/UserGroupStruct.h"

#include <QDataStream>

// The written fields, in the order readers expect; the run-time links (children, maps, parent)
// are not part of it.
QDataStream &operator<<(QDataStream &out, const tagUserGroupStruct &group)
{
    return out << group.guid << group.user_group_index << group.user_group_name << group.permission_level
               << qint64(group.authority) << group.allow_device << group.allow_favorite << group.allow_device_group;
}

QDataStream &operator>>(QDataStream &in, tagUserGroupStruct &group)
{
    qint64 authority = 0;
    in >> group.guid >> group.user_group_index >> group.user_group_name >> group.permission_level >> authority
        >> group.allow_device >> group.allow_favorite >> group.allow_device_group;
    group.authority = quint64(authority);
    return in;
}
