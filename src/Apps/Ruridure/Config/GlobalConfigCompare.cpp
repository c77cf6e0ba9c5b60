#include "Config/GlobalConfig.h"

#include <QVariant>

QList<TySpDeviceInfo> QGlobalConfig::DeviceListFromString(QString text)
{
    QList<TySpDeviceInfo> devices;
    for (int index : ParseIndexList(text)) {
        if (const TySpDeviceInfo device = GetDevice(index))
            devices << device;
    }
    return devices;
}

QList<TySpDeviceGroupInfo> QGlobalConfig::DeviceGroupListFromString(QString text)
{
    QList<TySpDeviceGroupInfo> groups;
    for (int index : ParseIndexList(text)) {
        if (const TySpDeviceGroupInfo group = GetDeviceGroup(index))
            groups << group;
    }
    return groups;
}

QList<TySpFavoriteInfo> QGlobalConfig::FavoriteListFromString(QString text)
{
    QList<TySpFavoriteInfo> favorites;
    for (int index : ParseIndexList(text)) {
        if (const TySpFavoriteInfo favorite = GetFavorite(index))
            favorites << favorite;
    }
    return favorites;
}

QString QGlobalConfig::DeviceListToString(QList<QSharedPointer<DEVICE_INFO>> devices, bool withChannels)
{
    QString text;
    for (const TySpDeviceInfo &device : qAsConst(devices)) {
        if (!device || (!withChannels && IsNvrCamera(device->GetDeviceType())))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(device->GetDeviceIndex());
    }
    return text;
}

QString QGlobalConfig::DeviceGroupListToString(QList<QSharedPointer<_DEVICE_GROUP_INFO>> groups)
{
    QString text;
    for (const TySpDeviceGroupInfo &group : qAsConst(groups)) {
        if (!group)
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(group->nIndex);
    }
    return text;
}

void QGlobalConfig::SetChangeConfig(unsigned short flags)
{
    if (flags == 0)
        m_nChangeConfig = 0;
    else
        m_nChangeConfig |= flags & (ChangeDevices | ChangeUsers | ChangeEventPolicies | ChangeReserved);
}

bool QGlobalConfig::IsEqualMapData(QMap<QString, QString> &a, QMap<QString, QString> &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        auto other = b.constFind(it.key());
        if (other == b.cend() || other.value() != it.value())
            return false;
    }
    return true;
}

bool QGlobalConfig::IsEqualDeviceList(QList<QSharedPointer<DEVICE_INFO>> &a, QList<QSharedPointer<DEVICE_INFO>> &b)
{
    if (a.size() != b.size())
        return false;
    for (const TySpDeviceInfo &device : qAsConst(a)) {
        if (!b.contains(device))
            return false;
    }
    return true;
}

bool QGlobalConfig::IsEqualDeviceGroupInfo(QSharedPointer<_DEVICE_GROUP_INFO> a, QSharedPointer<_DEVICE_GROUP_INFO> b)
{
    if (!a || !b || a->strGuid != b->strGuid)
        return false;
    return a->strParentGuid == b->strParentGuid && a->strName == b->strName && a->strDeviceList == b->strDeviceList
        && a->lstDevices.size() == b->lstDevices.size();
}

bool QGlobalConfig::IsEqualUserGroupInfo(QSharedPointer<tagUserGroupStruct> a, QSharedPointer<tagUserGroupStruct> b)
{
    if (!a || !b || a->guid != b->guid)
        return false;
    return a->parent_guid == b->parent_guid && a->user_group_name == b->user_group_name
        && a->permission_level == b->permission_level && a->authority == b->authority
        && a->allow_device == b->allow_device && a->allow_favorite == b->allow_favorite
        && a->allow_device_group == b->allow_device_group && a->child_groups.size() == b->child_groups.size();
}

bool QGlobalConfig::IsEqualUserInfo(QSharedPointer<_PX_USER_INFO> a, QSharedPointer<_PX_USER_INFO> b)
{
    if (!a || !b || a->user_index != b->user_index)
        return false;
    // The login ID, name and group are stored columns: an edit of any of them must be saved. The
    // allowed items count by their keys, so exchanging one device for another is a change.
    return a->guid == b->guid && a->permission_level == b->permission_level && a->authority == b->authority
        && a->full_access == b->full_access && a->id == b->id && a->password == b->password
        && a->previous_password == b->previous_password && a->user_name == b->user_name
        && a->group_guid == b->group_guid && a->user_group_index == b->user_group_index
        && a->allow_device == b->allow_device && a->allow_favorite == b->allow_favorite
        && a->allow_device_group == b->allow_device_group && a->device_map.keys() == b->device_map.keys()
        && a->device_group_map.keys() == b->device_group_map.keys() && a->favorite_map.keys() == b->favorite_map.keys();
}

namespace {

// Every stored field of a device but its GUIDs, RTSP port, firmware, fisheye and peer settings,
// which the two comparisons treat differently; one list, so that the comparisons and the Setup
// baseline read the same fields.
QVariantList CommonFields(DEVICE_INFO &d)
{
    return {d.GetDeviceChannel(),   int(d.GetDeviceType()), d.GetDeviceMaxChannel(), d.GetDeviceName(true),
            d.GetModelName(),       d.GetModelType(),       d.GetProtocolType(),     d.GetAddress(),
            d.GetHTTPPort(),        d.GetHTTPSPort(),       d.GetEnableSSL(),        d.GetMACAddress(),
            d.GetZeroConfAddress(), d.GetStreamPort(),      d.GetSetupPort(),        d.GetSearchPort(),
            d.GetWebPort(),         d.GetLoginID(),         d.GetLoginPassword(),    d.GetStreamUrlXml(),
            d.GetInfoXml(),         d.GetConfigTxt(),       d.optionsText,           d.ptzOptionsText,
            d.GetEnableEvent(),     d.GetEnableAudio(),     d.IsSupportPtz(),        d.GetHighStream(),
            d.GetLowStream(),       d.GetOnvifServiceUri(), d.GetOnvifPtzUri(),      d.GetEnableZovero(),
            d.GetZoveroID(),        d.GetZoveroPassword()};
}

bool SameCommonFields(DEVICE_INFO &a, DEVICE_INFO &b)
{
    return CommonFields(a) == CommonFields(b);
}

// What Setup edits of a device, as IsEqualDeviceInfoUsingSetup compares it.
QVariantList SetupFields(DEVICE_INFO &device)
{
    QVariantList fields = CommonFields(device);
    if (IsCameraDevice(device.GetDeviceType()))
        fields << device.GetRTSPPort();
    return fields;
}

bool SameFirmwareFisheyePeer(DEVICE_INFO &a, DEVICE_INFO &b)
{
    return a.GetFirmwareVersion() == b.GetFirmwareVersion() && a.IsSupportFishEyeLens() == b.IsSupportFishEyeLens()
        && a.GetFishEyeLensModel() == b.GetFishEyeLensModel()
        && a.GetFishEyeLensModelCode() == b.GetFishEyeLensModelCode() && a.GetEnableP2P() == b.GetEnableP2P()
        && a.GetPeerID() == b.GetPeerID();
}

} // namespace

bool QGlobalConfig::IsEqualDeviceInfo(QSharedPointer<DEVICE_INFO> a, QSharedPointer<DEVICE_INFO> b)
{
    if (!a || !b || a->GetGuid() != b->GetGuid())
        return false;
    return a->GetParentGuid() == b->GetParentGuid() && a->GetRTSPPort() == b->GetRTSPPort() && SameCommonFields(*a, *b)
        && SameFirmwareFisheyePeer(*a, *b);
}

bool QGlobalConfig::IsEqualDeviceInfoUsingSetup(QSharedPointer<DEVICE_INFO> setup, QSharedPointer<DEVICE_INFO> live)
{
    if (!setup || !live)
        return false;
    if (IsCameraDevice(live->GetDeviceType()) && setup->GetRTSPPort() != live->GetRTSPPort())
        return false;
    // Firmware, fisheye and peer settings are left out: the live record learns them from the
    // device and never stores them, so comparing them would reconnect every such device at every
    // Save.
    return SameCommonFields(*setup, *live);
}

bool QGlobalConfig::IsEqualEventPolicyInfo(QSharedPointer<tagEventPolicyStruct> a,
                                           QSharedPointer<tagEventPolicyStruct> b)
{
    if (!a || !b || a->guid != b->guid || a->eventin_type != b->eventin_type)
        return false;
    if (!IsEqualMapData(a->eventin_values, b->eventin_values)
        || !IsEqualDeviceList(a->eventin_devices, b->eventin_devices))
        return false;
    if (a->eventout_type != b->eventout_type || !IsEqualMapData(a->eventout_values, b->eventout_values)
        || !IsEqualDeviceList(a->eventout_devices, b->eventout_devices))
        return false;
    // A weekday or hour that either schedule lacks makes the two differ: a damaged schedule is never
    // taken for an unchanged one.
    const QMap<int, QList<bool>> &daysA = a->event_schedule.day_hours;
    const QMap<int, QList<bool>> &daysB = b->event_schedule.day_hours;
    for (int day = 1; day <= tagEventPolicyScheduleStruct::kWeekdays; ++day) {
        const auto hoursA = daysA.constFind(day);
        const auto hoursB = daysB.constFind(day);
        if (hoursA == daysA.cend() || hoursB == daysB.cend())
            return false;
        if (hoursA->size() < tagEventPolicyScheduleStruct::kHours
            || hoursB->size() < tagEventPolicyScheduleStruct::kHours)
            return false;
        for (int hour = 0; hour < tagEventPolicyScheduleStruct::kHours; ++hour) {
            if (hoursA->at(hour) != hoursB->at(hour))
                return false;
        }
    }
    return true;
}

void QGlobalConfig::KeepSetupBaseline()
{
    for (const TySpDeviceInfo &device : GetAllDevice(true))
        KeepSetupBaseline(device);
}

void QGlobalConfig::KeepSetupBaseline(const TySpDeviceInfo &device)
{
    if (device && !device->GetUniqueKey().isEmpty())
        m_setupBaseline.insert(device->GetUniqueKey(), SetupFields(*device));
}

bool QGlobalConfig::IsChangedBySetup(const TySpDeviceInfo &edited, const TySpDeviceInfo &live)
{
    if (!edited || !live)
        return true;
    const auto kept = m_setupBaseline.constFind(edited->GetUniqueKey());
    if (kept != m_setupBaseline.cend())
        return SetupFields(*edited) != kept.value();
    return !IsEqualDeviceInfoUsingSetup(edited, live);
}
