/*
 * Fills the in-memory configuration from the database, one method per kind of record. Rows refer
 * to each other by index, often as comma-separated text, and loading turns those indexes into
 * shared pointers. The order of calls therefore matters: devices come before device groups, user
 * groups, users and event policies, favourites before user groups and users, and both kinds of
 * group before users. An index that finds nothing is skipped and the rest of the record still
 * loads. Records without a GUID get a new one, because the maps are keyed by it.
 */
#include "Config/ConfigLog.h"
#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/ModelTypeIds.h"

#include <QDebug>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLoad, "ruridure.config.load", QtInfoMsg)

QList<int> QGlobalConfig::ParseIndexList(const QString &text)
{
    // Each part gives one number, and a part that is no number gives 0: "3,x,7" and "3,,7" both
    // become 3, 0, 7.
    QList<int> indexes;
    // Splitting an empty text with KeepEmptyParts would give one empty part and so a list holding
    // a single 0, not an empty list.
    if (text.isEmpty())
        return indexes;
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int index = part.toInt(&ok, 10);
        indexes << (ok ? index : 0);
    }
    return indexes;
}

void QGlobalConfig::initLoadInformations()
{
    QMap<QString, QString> informations;
    // A failed read leaves the map as it was instead of emptying it.
    if (!Database::QConfigDatabase::GetInstance()->selectTblInformations(informations))
        return;
    QWriteLocker locker(&m_lock);
    m_mapInformations = informations;
}

// The list passed in is not used; the devices come from the database. Loading takes two passes,
// because a channel's row may come before that of its recorder: the first files every device, the
// second ties channels to recorders.
void QGlobalConfig::initLoadDevices(QList<TySpDeviceInfo>)
{
    QList<TySpDeviceInfo> devices;
    Database::QConfigDatabase::GetInstance()->selectTblDevices(devices);

    QList<TySpDeviceInfo> channels;
    for (TySpDeviceInfo &device : devices) {
        if (device->GetGuid().isEmpty())
            device->SetGuid(CreateGUID());
        DEVICE_INFO::StreamDataFromXml(*device, device->GetStreamUrlXml());
        if (IsNvrCamera(device->GetDeviceType()))
            channels << device;
        DEVICE_INFO::setDevicePtzInfo(*device);
        // The lock is taken anew for each device and let go at the end of the round, so it is not
        // held while the next device's XML is read.
        QWriteLocker locker(&m_lock);
        m_mapDevices.insert(device->GetGuid(), device);
    }

    for (TySpDeviceInfo &channel : channels) {
        // The row names its recorder by index. A channel whose recorder is not found stays in the
        // device map, but without a parent.
        const TySpDeviceInfo recorder = GetDevice(static_cast<int>(channel->GetParentDeviceIndex()));
        if (!recorder)
            continue;
        channel->SetParentGuid(recorder->GetGuid());
        // A channel takes over the recorder's manager, and below also its Zovero id when the
        // recorder has that enabled; otherwise its own Zovero settings stay as loaded.
        channel->SetManagerID(recorder->GetManagerID());
        if (recorder->GetEnableZovero()) {
            channel->SetEnableZovero(true);
            channel->SetZoveroID(recorder->GetZoveroID());
        }
        recorder->childDevices.append(channel);
    }
    // This has to follow the linking above, since it reads the ids from each recorder's
    // childDevices.
    RepairRecorderCatalogueIds(devices);
    if (m_bRepairsRows)
        RepairCameraCatalogueIds(devices);
}

void QGlobalConfig::RepairCameraCatalogueIds(const QList<TySpDeviceInfo> &devices)
{
    // The same earlier Save wrote stand-alone cameras without their catalogue ids too (a camera
    // whose live record had learned its configuration text): no plug-in is found for them. They
    // get the ids the conversion of a discovered camera gives its family: the model list's family
    // of the model name, else the stored one.
    for (const TySpDeviceInfo &camera : devices) {
        // Only a camera with both ids at 0 is repaired. One that has either id set is left alone,
        // so a repaired camera is passed over at later loads.
        const PX_DEVICE_TYPE kind = camera->GetDeviceType();
        if (!IsCameraDevice(kind) || camera->GetXDIModelID() != 0 || camera->GetXDIProtocolID() != 0)
            continue;
        // The stored family is only the fallback: a model name found in the model list replaces
        // it.
        QString family = camera->GetModelType();
        if (const NVModelDefineUtilV2::_MODEL_INFO *model = m_modelDefine.GetModelInfo(camera->GetModelName()))
            family = model->m_strModelType;
        CModelTypeIds ids = CModelTypeIds::Of(family);
        // For SDK devices the family does not decide: they get fixed model and protocol ids, and
        // the kind is set to match so that the check below passes.
        if (IsSdKDevice(kind)) {
            ids.kind = kind;
            ids.modelId = CModelTypeIds::kSdkModelId;
            ids.protocolId = CModelTypeIds::kSdkProtocolId;
        }
        CEntityDeviceModelBase model;
        // Two conditions guard the repair: the family must belong to the camera's own kind, and
        // the model must exist in the catalogue. Otherwise the camera would get ids that fit
        // another kind of device or lead nowhere.
        if (ids.kind != kind || !GetEntity(CatalogueKind::DeviceModel, ids.modelId, &model)) {
            qCWarning(lcLoad).noquote() << QStringLiteral("device \"%1\" has no catalogue model or protocol, and its "
                                                          "model family \"%2\" names none for its kind: left as it is")
                                               .arg(camera->GetDeviceName(true), family);
            continue;
        }
        camera->SetXDIModelID(ids.modelId);
        camera->SetXDIProtocolID(ids.protocolId);
        // A manufacturer that is already set is kept; only a 0 is filled in.
        if (camera->GetManufactureID() == 0)
            camera->SetManufactureID(CModelTypeIds::kManufactureId);
        // The ids are already set on the live record, so the camera has them in this run even if
        // the write fails. The row then still holds zeros, which is why the next load repairs it
        // again.
        const bool stored = Database::QConfigDatabase::GetInstance()->updateTblDevicesCatalogueIds(
            int(camera->GetDeviceIndex()), camera->GetXDIProtocolID(), camera->GetXDIModelID(),
            camera->GetManufactureID());
        qCWarning(lcLoad).noquote() << QStringLiteral("device \"%1\" had no catalogue model or protocol; given those "
                                                      "of its model family \"%2\": model %3 protocol %4 %5")
                                           .arg(camera->GetDeviceName(true), family)
                                           .arg(ids.modelId)
                                           .arg(ids.protocolId)
                                           .arg(stored
                                                    ? QStringLiteral("(stored)")
                                                    : QStringLiteral("(not stored: repaired again at the next load)"));
    }
}

void QGlobalConfig::RepairRecorderCatalogueIds(const QList<TySpDeviceInfo> &devices)
{
    // An earlier release's Setup Save wrote a recorder's row without its catalogue ids while it
    // wrote none of its channels' rows: without them no plug-in is found for the recorder. Its
    // channels carry its ids, so they are taken from there when every channel that names them
    // names the same.
    for (const TySpDeviceInfo &recorder : devices) {
        // Both ids have to be 0 here too, so a recorder with even one of them set keeps what it
        // has.
        if (!HasChildDevice(recorder->GetDeviceType()) || recorder->GetXDIModelID() != 0
            || recorder->GetXDIProtocolID() != 0)
            continue;
        TySpDeviceInfo named;
        bool agree = true;
        for (const TySpDeviceInfo &channel : qAsConst(recorder->childDevices)) {
            // Channels without ids of their own have nothing to offer and do not count as
            // disagreeing; the recorder itself is passed over if it is in its own list.
            if (!channel || channel == recorder || (channel->GetXDIModelID() == 0 && channel->GetXDIProtocolID() == 0))
                continue;
            if (!named) {
                named = channel;
                continue;
            }
            // Each later channel is compared with the first one that has ids. Model and protocol
            // pairs 0/0, 5/2, 5/2 agree on 5/2, while 5/2 and 5/3 disagree. A differing
            // manufacturer is a disagreement too, and once agree is false it stays false.
            agree = agree && channel->GetXDIModelID() == named->GetXDIModelID()
                && channel->GetXDIProtocolID() == named->GetXDIProtocolID()
                && channel->GetManufactureID() == named->GetManufactureID();
        }
        if (!named || !agree) {
            // Only a disagreement is logged. A recorder with no channel to learn from is passed
            // over silently.
            if (named)
                qCWarning(lcLoad).noquote() << "device" << recorder->GetDeviceIndex()
                                            << "has no catalogue model or protocol, and its channels disagree on "
                                               "theirs: left as it is";
            continue;
        }
        recorder->SetXDIModelID(named->GetXDIModelID());
        recorder->SetXDIProtocolID(named->GetXDIProtocolID());
        if (recorder->GetManufactureID() == 0)
            recorder->SetManufactureID(named->GetManufactureID());
        const bool stored = Database::QConfigDatabase::GetInstance()->updateTblDevicesCatalogueIds(
            int(recorder->GetDeviceIndex()), recorder->GetXDIProtocolID(), recorder->GetXDIModelID(),
            recorder->GetManufactureID());
        qCWarning(lcLoad).noquote() << "device" << recorder->GetDeviceIndex()
                                    << "had no catalogue model or protocol; repaired from its channels: model"
                                    << recorder->GetXDIModelID() << "protocol" << recorder->GetXDIProtocolID()
                                    << (stored ? "(stored)" : "(not stored: repaired again at the next load)");
    }
}

// Works in two passes like the devices: all groups are filed first, so that a subgroup finds its
// parent even when the parent's row comes later.
void QGlobalConfig::initLoadDeviceGroups()
{
    QList<TySpDeviceGroupInfo> groups;
    Database::QConfigDatabase::GetInstance()->selectTblDeviceGroups(groups);

    QList<TySpDeviceGroupInfo> subGroups;
    for (TySpDeviceGroupInfo &group : groups) {
        if (group->strGuid.isEmpty())
            group->strGuid = CreateGUID();
        // The members are linked before the group enters the map, so a reader of the map does not
        // meet a group that is still being filled.
        LinkGroupMembers(group);
        {
            QWriteLocker locker(&m_lock);
            m_mapDeviceGroups.insert(group->strGuid, group);
        }
        // A parent index of 0 marks a top-level group, which needs no second pass.
        if (group->nParentIndex != 0)
            subGroups << group;
    }

    for (TySpDeviceGroupInfo &group : subGroups) {
        const TySpDeviceGroupInfo parent = GetDeviceGroup(static_cast<int>(group->nParentIndex));
        // A subgroup whose parent is not found stays in the map without a parent GUID and is in no
        // group's child list.
        if (!parent)
            continue;
        group->strParentGuid = parent->strGuid;
        parent->lstChildGroups.append(group);
    }
}

// Links both ways: the device learns its group and the group lists the device. The devices have to
// be loaded already, as indexes that find none are dropped.
void QGlobalConfig::LinkGroupMembers(TySpDeviceGroupInfo &group)
{
    if (group->strDeviceList.isEmpty())
        return;
    for (int index : ParseIndexList(group->strDeviceList)) {
        TySpDeviceInfo device = GetDevice(index);
        if (!device) {
            qCDebug(lcLoad) << "device not exist";
            continue;
        }
        // This comes before the test for duplicates, so AddGroup runs once for each mention. With
        // the text "4,9,4" the group lists 4, 9 if device 4 is a channel, and 4, 9, 4 if it is
        // not.
        device->AddGroup(group);
        // A channel is listed once; other devices as often as the text names them.
        if (IsNvrCamera(device->GetDeviceType()) && group->lstDevices.contains(device))
            continue;
        group->lstDevices.append(device);
    }
}

void QGlobalConfig::initLoadFavorite()
{
    QList<TySpFavoriteInfo> favorites;
    Database::QConfigDatabase::GetInstance()->selectTblFavorites(favorites);
    // The manager is made once and used again when the favourites are loaded another time.
    if (!m_pFavoriteManager)
        m_pFavoriteManager = new QFavoriteManager;

    for (TySpFavoriteInfo &favorite : favorites) {
        if (favorite->favorite_key.isEmpty())
            favorite->favorite_key = CreateGUID();
        // The panels, layout, steps and default mark come from the XML, while the key and index
        // stay those of the row. The decoded object only carries these fields over and is then
        // dropped.
        const TySpFavoriteInfo decoded = m_pFavoriteManager->ConvertFavoriteXml(favorite->favorite_xml);
        favorite->login_id = decoded->login_id;
        favorite->login_password = decoded->login_password;
        favorite->is_default = decoded->is_default;
        favorite->type = decoded->type;
        favorite->panels = decoded->panels;
        favorite->layout = decoded->layout;
        favorite->steps = decoded->steps;
        {
            QWriteLocker locker(&m_lock);
            m_mapFavorites.insert(favorite->favorite_key, favorite);
        }
        // If several rows are marked as default, the last one loaded wins.
        if (favorite->is_default)
            m_strDefaultFavoriteGuid = favorite->favorite_key;
    }
}

void QGlobalConfig::initLoadLayout()
{
    QList<QSharedPointer<tagLayoutStruct>> layouts;
    // Without the rows the built-in layouts that construction put in the set stay usable.
    if (!Database::QConfigDatabase::GetInstance()->selectTblLayouts(layouts)) {
        qCWarning(lcLoad) << "layouts could not be read; the built-in layouts stay";
        return;
    }
    // The set is emptied only now that the rows have been read, and then filled from them alone.
    m_customLayout.Release();
    for (QSharedPointer<tagLayoutStruct> &layout : layouts) {
        // The key is made before the item is filled, so that the item and the map entry carry the
        // same one.
        if (layout->layout_key.isEmpty())
            layout->layout_key = CreateGUID();
        CLayoutItem item;
        // A row whose layout cannot be read is left out of the program (and stays in the
        // database as it is): no panel can show it, and its name blocks no other layout.
        if (!item.Xml2Layout(layout->layout_xml)) {
            qCWarning(lcLoad) << "stored layout" << layout->layout_index << "is skipped: its layout XML does not read";
            continue;
        }
        // The XML supplies the item's layout; index and key come from the row, as in LayoutItemOf.
        item.m_nLayoutIndex = static_cast<int>(layout->layout_index);
        item.m_strLayoutKey = layout->layout_key;
        // Each layout is filed under the id its row stores, so that the built-in ids
        // 10000-10016 and the operator's ids are found again after a restart. A row without a
        // usable id gets the lowest free one.
        if (layout->view_layout >= CLayoutItem::FirstCustomLayoutId) {
            item.m_nViewLayout = layout->view_layout;
            m_customLayout.SetLayout(layout->view_layout, item);
        } else {
            m_customLayout.AddLayout(item);
        }
        // Only layouts that were read reach this point, so m_mapLayouts has no entry for a skipped
        // row.
        QWriteLocker locker(&m_lock);
        m_mapLayouts.insert(layout->layout_key, layout);
    }
}

// Resolves the allowed devices and favourites of each group into maps, then links subgroups to
// their parents in a second pass, when all groups can be found.
void QGlobalConfig::initLoadUserGroups()
{
    QList<TySpUserGroupInfo> groups;
    Database::QConfigDatabase::GetInstance()->selectTblUserGroups(groups);

    QList<TySpUserGroupInfo> subGroups;
    for (TySpUserGroupInfo &group : groups) {
        if (group->guid.isEmpty())
            group->guid = CreateGUID();
        if (!group->allow_device.isEmpty()) {
            for (int index : ParseIndexList(group->allow_device)) {
                // A device that no longer exists is left out of device_map only; the allow_device
                // text keeps its index.
                const TySpDeviceInfo device = GetDevice(index);
                if (device)
                    group->device_map.insert(device->GetGuid(), device);
                else
                    qCDebug(lcLoad) << "device not exist";
            }
        }
        if (!group->allow_favorite.isEmpty()) {
            for (int index : ParseIndexList(group->allow_favorite)) {
                const TySpFavoriteInfo favorite = GetFavorite(index);
                if (favorite)
                    group->favorite_map.insert(favorite->favorite_key, favorite);
                else
                    qCDebug(lcLoad) << "favorite not exist";
            }
        }
        {
            QWriteLocker locker(&m_lock);
            m_mapUserGroups.insert(group->guid, group);
        }
        // As with device groups, 0 means that the group has no parent.
        if (group->parent_user_group_index != 0)
            subGroups << group;
    }

    for (TySpUserGroupInfo &group : subGroups) {
        const TySpUserGroupInfo parent = GetUserGroup(group->parent_user_group_index);
        if (!parent)
            continue;
        group->parent_guid = parent->guid;
        parent->child_groups.append(group);
    }
}

// Comes last among the loaders it depends on, since a user refers to a user group, devices, device
// groups and favourites.
void QGlobalConfig::initLoadUsers()
{
    QList<TySpUserInfo> users;
    Database::QConfigDatabase::GetInstance()->selectTblUsers(users);

    for (TySpUserInfo &user : users) {
        if (user->guid.isEmpty())
            user->guid = CreateGUID();
        const TySpUserGroupInfo group = GetUserGroup(user->user_group_index);
        // A user whose group is not found is still loaded, just without the group's GUID and name.
        if (group) {
            user->group_guid = group->guid;
            user->user_group_name = group->user_group_name;
        }
        // Only the user with index 1 and permission level 0 gets these flags here; a level 0 user
        // with index 2 does not. They apply whatever the lists below contain: all_favorites, for
        // example, makes IsUserFavorite accept any GUID.
        if (user->permission_level == 0 && user->user_index == 1) {
            user->all_devices = true;
            user->all_favorites = true;
            user->all_device_groups = true;
        }
        // An empty text gives an empty list, so the loop does not run and the map stays as it is.
        for (int index : ParseIndexList(user->allow_device)) {
            const TySpDeviceInfo device = GetDevice(index);
            if (device)
                user->device_map.insert(device->GetGuid(), device);
            else
                qCDebug(lcLoad) << "device not exist";
        }
        for (int index : ParseIndexList(user->allow_device_group)) {
            const TySpDeviceGroupInfo deviceGroup = GetDeviceGroup(index);
            if (deviceGroup)
                user->device_group_map.insert(deviceGroup->strGuid, deviceGroup);
            else
                qCDebug(lcLoad) << "device group not exist";
        }
        // The resulting favorite_map is what IsUserFavorite checks for users without full access.
        for (int index : ParseIndexList(user->allow_favorite)) {
            const TySpFavoriteInfo favorite = GetFavorite(index);
            if (favorite)
                user->favorite_map.insert(favorite->favorite_key, favorite);
            else
                qCDebug(lcLoad) << "favorite not exist";
        }
        // The user is filed only once all its maps are filled.
        QWriteLocker locker(&m_lock);
        m_mapUsers.insert(user->guid, user);
    }
}

void QGlobalConfig::initLoadEventPolicy()
{
    QList<TySpEventPolicy> policies;
    Database::QConfigDatabase::GetInstance()->selectTblEventPolicy(policies);

    for (TySpEventPolicy &policy : policies) {
        if (policy->guid.isEmpty())
            policy->guid = CreateGUID();
        // The policy keeps pointers to the device records as they are at load time.
        // GetApplyEventPolicy therefore also compares GUID and index, in case a record has been
        // replaced since.
        for (int index : ParseIndexList(policy->eventin_device_list)) {
            const TySpDeviceInfo device = GetDevice(index);
            if (device)
                policy->eventin_devices.append(device);
            else
                qCDebug(lcLoad) << "device not exist";
        }
        // Source and target devices are resolved separately, so one device may be in both lists.
        for (int index : ParseIndexList(policy->eventout_device_list)) {
            const TySpDeviceInfo device = GetDevice(index);
            if (device)
                policy->eventout_devices.append(device);
            else
                qCDebug(lcLoad) << "device not exist";
        }
        QWriteLocker locker(&m_lock);
        m_mapEventPolicies.insert(policy->guid, policy);
    }
}

// Reloads the four map tables under a single write lock, so readers that take the lock see either
// the old data or the new, never a mixture.
void QGlobalConfig::initloadMapData()
{
    Database::QConfigDatabase *db = Database::QConfigDatabase::GetInstance();
    QWriteLocker locker(&m_lock);
    // Emptying the tables first makes entries disappear whose rows are gone from the database, so
    // the method can be called again to refresh.
    m_hashMaps.clear();
    m_hashMapGroups.clear();
    m_hashMapItems.clear();
    m_hashMapItemGroups.clear();

    QList<tySpMapItem> items;
    db->selectTblMapItem(items);
    // Entries are filed under the _key of the row; if two rows share one, the later replaces the
    // earlier.
    for (const tySpMapItem &item : qAsConst(items))
        m_hashMapItems.insert(item->_key, item);
    QList<tySpMapItemGroup> itemGroups;
    db->selectTblMapItemGroup(itemGroups);
    for (const tySpMapItemGroup &itemGroup : qAsConst(itemGroups))
        m_hashMapItemGroups.insert(itemGroup->_key, itemGroup);
    QList<tySpMapGroup> groups;
    db->selectTblMapGroup(groups);
    for (const tySpMapGroup &group : qAsConst(groups))
        m_hashMapGroups.insert(group->_key, group);
    QList<tySpMap> maps;
    db->selectTblMap(maps);
    for (const tySpMap &map : qAsConst(maps))
        m_hashMaps.insert(map->_key, map);
}
