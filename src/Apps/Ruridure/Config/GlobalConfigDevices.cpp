#include "Config/ConfigLog.h"
#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"

#include "Basis/Common/CertificatePins.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <memory>

TySpDeviceInfo QGlobalConfig::GetDevice(int const &deviceIndex)
{
    QReadLocker locker(&m_lock);
    for (const TySpDeviceInfo &device : qAsConst(m_mapDevices)) {
        if (device->GetDeviceIndex() == deviceIndex)
            return device;
    }
    return TySpDeviceInfo();
}

TySpDeviceInfo QGlobalConfig::GetDevice(QString const &guid)
{
    if (guid.isEmpty())
        return TySpDeviceInfo();
    QReadLocker locker(&m_lock);
    return m_mapDevices.value(guid);
}

TySpDeviceInfo QGlobalConfig::GetDeviceByUniqueKey(QString const &uniqueKey)
{
    if (uniqueKey.isEmpty())
        return TySpDeviceInfo();
    QReadLocker locker(&m_lock);
    for (const TySpDeviceInfo &device : qAsConst(m_mapDevices)) {
        if (device->GetUniqueKey() == uniqueKey)
            return device;
    }
    return TySpDeviceInfo();
}

TySpDeviceInfo QGlobalConfig::GetDeviceByMacAddress(QString const &mac)
{
    if (mac.isEmpty())
        return TySpDeviceInfo();
    QReadLocker locker(&m_lock);
    for (const TySpDeviceInfo &device : qAsConst(m_mapDevices)) {
        if (device->GetParentDeviceIndex() == 0 && device->GetMACAddress() == mac)
            return device;
    }
    return TySpDeviceInfo();
}

TySpDeviceGroupInfo QGlobalConfig::GetDeviceGroup(int const &groupIndex)
{
    QReadLocker locker(&m_lock);
    for (const TySpDeviceGroupInfo &group : qAsConst(m_mapDeviceGroups)) {
        if (group->nIndex == groupIndex)
            return group;
    }
    return TySpDeviceGroupInfo();
}

TySpDeviceGroupInfo QGlobalConfig::GetDeviceGroup(QString const &guid)
{
    QReadLocker locker(&m_lock);
    return m_mapDeviceGroups.value(guid);
}

TySpDeviceGroupInfo QGlobalConfig::GetDeviceGroupByUniqueKey(QString const &uniqueKey)
{
    if (uniqueKey.isEmpty())
        return TySpDeviceGroupInfo();
    QReadLocker locker(&m_lock);
    for (const TySpDeviceGroupInfo &group : qAsConst(m_mapDeviceGroups)) {
        if (group->strUniqueKey == uniqueKey)
            return group;
    }
    return TySpDeviceGroupInfo();
}

TySpFavoriteInfo QGlobalConfig::GetFavorite(int const &favoriteIndex)
{
    QReadLocker locker(&m_lock);
    for (const TySpFavoriteInfo &favorite : qAsConst(m_mapFavorites)) {
        if (favorite->favorite_index == favoriteIndex)
            return favorite;
    }
    return TySpFavoriteInfo();
}

QList<TySpDeviceInfo> QGlobalConfig::GetAllDevice(bool all)
{
    const QString loginId = Get_LoginUser();
    const TySpUserInfo user = loginId.isEmpty() ? TySpUserInfo() : GetUserByID(loginId);
    if (!user)
        return {};
    // A user who may use every device needs no look-up per device.
    const bool everyDevice = all || user->full_access || user->all_devices;
    QList<TySpDeviceInfo> stored;
    QList<TySpDeviceInfo> unsaved;
    if (everyDevice) {
        QReadLocker locker(&m_lock);
        stored.reserve(m_mapDevices.size());
        for (const TySpDeviceInfo &device : qAsConst(m_mapDevices)) {
            if (!device->IsTempDevice())
                (device->GetDeviceIndex() >= 1 ? stored : unsaved) << device;
        }
    } else {
        // IsUserDevice() takes the lock itself: the devices are walked on a copy.
        QList<TySpDeviceInfo> copy;
        {
            QReadLocker locker(&m_lock);
            copy = m_mapDevices.values();
        }
        for (const TySpDeviceInfo &device : qAsConst(copy)) {
            if (!device->IsTempDevice() && IsUserDevice(loginId, device->GetGuid()))
                (device->GetDeviceIndex() >= 1 ? stored : unsaved) << device;
        }
    }
    std::sort(stored.begin(), stored.end(), [](const TySpDeviceInfo &a, const TySpDeviceInfo &b) {
        return a->GetDeviceIndex() < b->GetDeviceIndex();
    });
    std::sort(unsaved.begin(), unsaved.end(), [](const TySpDeviceInfo &a, const TySpDeviceInfo &b) {
        return a->GetDeviceIndex() > b->GetDeviceIndex();
    });
    if (unsaved.isEmpty())
        return stored;
    return stored + unsaved;
}

QList<TySpDeviceGroupInfo> QGlobalConfig::GetAllDeviceGroup(bool all)
{
    const QString loginId = Get_LoginUser();
    if (loginId.isEmpty())
        return {};
    QList<TySpDeviceGroupInfo> groups;
    {
        QReadLocker locker(&m_lock);
        groups = m_mapDeviceGroups.values();
    }
    if (!all) {
        QList<TySpDeviceGroupInfo> kept;
        for (const TySpDeviceGroupInfo &group : qAsConst(groups)) {
            if (IsUserDeviceGroup(loginId, group->strGuid))
                kept << group;
        }
        groups = kept;
    }
    std::sort(groups.begin(), groups.end(), [](const TySpDeviceGroupInfo &a, const TySpDeviceGroupInfo &b) {
        const bool topA = a->nParentIndex == 0;
        const bool topB = b->nParentIndex == 0;
        if (topA != topB)
            return topA;
        return a->nIndex < b->nIndex;
    });
    return groups;
}

QList<int> QGlobalConfig::GetAllParentIndex(int groupIndex)
{
    QList<int> parents;
    TySpDeviceGroupInfo group = GetDeviceGroup(groupIndex);
    if (!group)
        return parents;
    // The group editor makes no cycles, but a damaged table can hold one.
    QSet<qint64> seen {group->nIndex};
    while (group) {
        const qint64 parentIndex = group->nParentIndex;
        group = GetDeviceGroup(static_cast<int>(parentIndex));
        if (!group)
            break;
        if (seen.contains(group->nIndex)) {
            qCWarning(lcHub) << "device group" << groupIndex << "has a parent cycle at group" << group->nIndex;
            break;
        }
        seen.insert(group->nIndex);
        parents << static_cast<int>(group->nIndex);
    }
    return parents;
}

bool QGlobalConfig::AttachSession(TySpDeviceInfo &device, bool eventsAtConnect)
{
    const PX_DEVICE_TYPE type = device->GetDeviceType();
    if (HasChildDevice(type) || IsCameraDevice(type)) {
        if (!m_pXDIManager)
            return false;
        const quint32 id
            = m_pXDIManager->Add(type, device->GetGuid(), static_cast<int>(device->GetXDIModelID()), eventsAtConnect);
        if (id == IXDIManager::kNoSession)
            return false;
        device->SetManagerID(id);
        if (HasChildDevice(type)) {
            for (TySpDeviceInfo &child : device->childDevices)
                child->SetManagerID(id);
        }
        return true;
    }
    if (IsNvrCamera(type)) {
        const TySpDeviceInfo recorder = GetDevice(device->GetParentGuid());
        if (recorder)
            device->SetManagerID(recorder->GetManagerID());
    }
    return true;
}

QString QGlobalConfig::AttachSessionProblem(TySpDeviceInfo &device, bool eventsAtConnect)
{
    if (!AttachSession(device, eventsAtConnect))
        return QStringLiteral("no session could be made for it");
    const PX_DEVICE_TYPE type = device->GetDeviceType();
    if (!m_pXDIManager || !(HasChildDevice(type) || IsCameraDevice(type)))
        return QString();
    return m_pXDIManager->ConnectProblem(device->GetManagerID());
}

bool QGlobalConfig::IsFiledWithRow(const TySpDeviceInfo &device)
{
    QReadLocker locker(&m_lock);
    return device->GetDeviceIndex() >= 1 && m_mapDevices.value(device->GetGuid()) == device;
}

QList<TySpDeviceInfo> QGlobalConfig::UnfiledChannels(const TySpDeviceInfo &device)
{
    QList<TySpDeviceInfo> channels;
    if (!HasChildDevice(device->GetDeviceType()))
        return channels;
    QReadLocker locker(&m_lock);
    for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
        if (child && child != device && m_mapDevices.value(child->GetGuid()) != child && !channels.contains(child))
            channels << child;
    }
    return channels;
}

namespace {

// The database gives every row it inserts a new unique key, while a device registered over
// HTTPS may already hold an accepted certificate under the key it was registered with: the
// accepted certificate follows the record to its stored key, or the device would be refused.
using KeysBefore = QList<QPair<TySpDeviceInfo, QString>>;

KeysBefore UniqueKeysOf(const QList<TySpDeviceInfo> &devices)
{
    KeysBefore keys;
    for (const TySpDeviceInfo &device : devices) {
        if (!device)
            continue;
        keys << qMakePair(device, device->GetUniqueKey());
        for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
            if (child && child != device)
                keys << qMakePair(child, child->GetUniqueKey());
        }
    }
    return keys;
}

void CarryCertificatePins(const KeysBefore &before)
{
    std::unique_ptr<CCertificatePins> pins;
    for (const auto &entry : before) {
        const QString &old = entry.second;
        const QString stored = entry.first->GetUniqueKey();
        if (old.isEmpty() || old == stored || !CCertificatePins::IsValidKey(old))
            continue;
        if (!pins)
            pins = std::make_unique<CCertificatePins>();
        const QByteArray digest = pins->Load(old);
        if (digest.isEmpty())
            continue;
        QString error;
        if (pins->Save(stored, digest, &error))
            pins->Remove(old, &error);
        if (!error.isEmpty())
            qCWarning(lcHub).noquote() << "the accepted certificate of" << entry.first->GetDeviceName(true)
                                       << "could not follow its record:" << error;
    }
}

} // namespace

bool QGlobalConfig::InsertWithChannels(const TySpDeviceInfo &device, const QList<TySpDeviceInfo> &channels)
{
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();
    QList<TySpDeviceInfo> rowless;
    for (const TySpDeviceInfo &channel : channels) {
        if (channel->GetDeviceIndex() < 1)
            rowless << channel;
    }
    int children = 0;
    for (const TySpDeviceInfo &child : qAsConst(device->childDevices))
        children += child && child != device ? 1 : 0;
    // The usual case, a new recorder with new channels: its row and theirs behind it (pointing at
    // its new index) in one transaction.
    if (!rowless.isEmpty() && rowless.size() == children)
        return database->insertTblDevices(QList<TySpDeviceInfo> {device});
    // Some channels have rows already; the list form would write those again.
    if (!database->insertTblDevices(device))
        return false;
    for (const TySpDeviceInfo &channel : qAsConst(rowless)) {
        channel->SetParentDeviceIndex(device->GetDeviceIndex());
        if (!database->insertTblDevices(channel)) {
            qCWarning(lcHub).noquote() << "the row of channel" << channel->GetDeviceChannel() << "of"
                                       << device->GetDeviceName(true) << "was refused";
            return false;
        }
    }
    return true;
}

void QGlobalConfig::FileChannels(const TySpDeviceInfo &recorder, const QList<TySpDeviceInfo> &channels,
                                 bool createSession)
{
    for (TySpDeviceInfo channel : channels) {
        if (channel->GetGuid().isEmpty())
            channel->SetGuid(CreateGUID());
        channel->SetParentGuid(recorder->GetGuid());
        if (createSession) {
            channel->SetManagerID(recorder->GetManagerID());
            if (IConfigShellServices *services = GetShellServices())
                services->AddDeviceStatus(channel);
        }
        QWriteLocker locker(&m_lock);
        m_mapDevices.insert(channel->GetGuid(), channel);
    }
}

void QGlobalConfig::FileCreated(TySpDeviceInfo &device, const QList<TySpDeviceInfo> &channels, bool createSession)
{
    if (device->GetGuid().isEmpty())
        device->SetGuid(CreateGUID());
    if (createSession) {
        if (device->GetManagerID() == IXDIManager::kNoSession) {
            if (IsNvrCamera(device->GetDeviceType())) {
                const TySpDeviceInfo recorder = GetDevice(static_cast<int>(device->GetParentDeviceIndex()));
                if (recorder) {
                    device->SetParentGuid(recorder->GetGuid());
                    device->SetManagerID(recorder->GetManagerID());
                    if (!recorder->childDevices.contains(device))
                        recorder->childDevices.append(device);
                }
            } else {
                AttachSession(device, true);
            }
        }
        if (IConfigShellServices *services = GetShellServices())
            services->AddDeviceStatus(device);
    }
    {
        QWriteLocker locker(&m_lock);
        m_mapDevices.insert(device->GetGuid(), device);
    }
    FileChannels(device, channels, createSession);
}

bool QGlobalConfig::CreateDevice(TySpDeviceInfo &device, bool db, bool createSession)
{
    if (!device)
        return false;
    // A recorder may come with its channels: they are numbered, stored and filed right behind it.
    // A channel stored so has its row already when its caller then creates it alone, as the setup
    // apply does.
    const QList<TySpDeviceInfo> channels = UnfiledChannels(device);
    {
        QReadLocker locker(&m_lock);
        unsigned int sequence = static_cast<unsigned int>(m_mapDevices.size());
        device->SetSequence(sequence++);
        for (const TySpDeviceInfo &channel : channels)
            channel->SetSequence(sequence++);
    }
    const KeysBefore keysBefore = UniqueKeysOf(QList<TySpDeviceInfo> {device} + channels);
    if (db && !IsFiledWithRow(device) && !InsertWithChannels(device, channels))
        return false;
    if (db)
        CarryCertificatePins(keysBefore);
    FileCreated(device, channels, createSession);
    return true;
}

bool QGlobalConfig::StoreNewDevice(const TySpDeviceInfo &device, StoredKeys *keysBefore)
{
    if (!device)
        return false;
    const QList<TySpDeviceInfo> channels = UnfiledChannels(device);
    if (keysBefore)
        *keysBefore = UniqueKeysOf(QList<TySpDeviceInfo> {device} + channels);
    return IsFiledWithRow(device) || InsertWithChannels(device, channels);
}

void QGlobalConfig::FileStoredDevice(TySpDeviceInfo &device, const StoredKeys &keysBefore, bool createSession)
{
    if (!device)
        return;
    CarryCertificatePins(keysBefore);
    FileCreated(device, UnfiledChannels(device), createSession);
}

bool QGlobalConfig::CreateDevice(QList<TySpDeviceInfo> devices, bool db, bool createSession)
{
    devices.removeAll(TySpDeviceInfo());
    // The channels a recorder brings that the list does not hold; they follow it.
    QList<QList<TySpDeviceInfo>> channelsOf;
    for (const TySpDeviceInfo &device : qAsConst(devices)) {
        QList<TySpDeviceInfo> channels = UnfiledChannels(device);
        channels.erase(std::remove_if(channels.begin(), channels.end(),
                                      [&](const TySpDeviceInfo &channel) { return devices.contains(channel); }),
                       channels.end());
        channelsOf << channels;
    }
    {
        QReadLocker locker(&m_lock);
        unsigned int sequence = static_cast<unsigned int>(m_mapDevices.size());
        for (int i = 0; i < devices.size(); ++i) {
            devices[i]->SetSequence(sequence++);
            for (const TySpDeviceInfo &channel : qAsConst(channelsOf[i]))
                channel->SetSequence(sequence++);
        }
    }
    if (db) {
        // The database writes a recorder's channels behind it, so a channel that the list holds
        // besides its recorder is not written again, nor is a record stored with its recorder.
        QList<TySpDeviceInfo> stored;
        for (const TySpDeviceInfo &device : qAsConst(devices)) {
            if (!IsFiledWithRow(device))
                stored << device;
        }
        QList<TySpDeviceInfo> rows;
        for (const TySpDeviceInfo &device : qAsConst(stored)) {
            const bool behindItsRecorder
                = std::any_of(stored.cbegin(), stored.cend(), [&](const TySpDeviceInfo &other) {
                      return other != device && HasChildDevice(other->GetDeviceType())
                          && other->childDevices.contains(device);
                  });
            if (!behindItsRecorder)
                rows << device;
        }
        // An empty list stores nothing and fails, as the database answers.
        const KeysBefore keysBefore = UniqueKeysOf(rows);
        if ((devices.isEmpty() || !rows.isEmpty()) && !Database::QConfigDatabase::GetInstance()->insertTblDevices(rows))
            return false;
        CarryCertificatePins(keysBefore);
    }
    for (int i = 0; i < devices.size(); ++i) {
        TySpDeviceInfo &device = devices[i];
        FileCreated(device, channelsOf.at(i), createSession);
        // The channels the list holds besides come later; their recorder's session reached them
        // already, so they would not look for it.
        if (HasChildDevice(device->GetDeviceType())) {
            for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
                if (child && child != device && devices.contains(child))
                    child->SetParentGuid(device->GetGuid());
            }
        }
    }
    return true;
}

bool QGlobalConfig::UpdateDevice(TySpDeviceInfo &device, bool db)
{
    QWriteLocker locker(&m_lock);
    if (!device || !m_mapDevices.contains(device->GetGuid()))
        return false;
    if (db) {
        Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();
        if (!database->updateTblDevices(device))
            return false;
        if (HasChildDevice(device->GetDeviceType())) {
            for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
                if (!database->updateTblDevices(child))
                    return false;
            }
        }
    }
    m_mapDevices.insert(device->GetGuid(), device);
    return true;
}

bool QGlobalConfig::UpdateDevice(QList<TySpDeviceInfo> devices, bool db)
{
    devices.removeAll(TySpDeviceInfo());
    QWriteLocker locker(&m_lock);
    if (db && !Database::QConfigDatabase::GetInstance()->updateTblDevices(devices))
        return false;
    for (const TySpDeviceInfo &device : qAsConst(devices))
        m_mapDevices.insert(device->GetGuid(), device);
    return true;
}

bool QGlobalConfig::DeleteDevice(TySpDeviceInfo &device, bool db)
{
    QWriteLocker locker(&m_lock);
    if (!device || !m_mapDevices.contains(device->GetGuid()))
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblDevices(static_cast<int>(device->GetDeviceIndex())))
        return false;
    m_mapDevices.remove(device->GetGuid());
    return true;
}

bool QGlobalConfig::CreateDeviceGroup(TySpDeviceGroupInfo &group, bool db)
{
    if (!group)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->insertTblDeviceGroups(group))
        return false;
    if (group->strGuid.isEmpty())
        group->strGuid = CreateGUID();
    LinkGroupMembers(group);
    if (group->nParentIndex != 0) {
        const TySpDeviceGroupInfo parent = GetDeviceGroup(static_cast<int>(group->nParentIndex));
        if (parent) {
            group->strParentGuid = parent->strGuid;
            parent->lstChildGroups.append(group);
        }
    }
    QWriteLocker locker(&m_lock);
    m_mapDeviceGroups.insert(group->strGuid, group);
    return true;
}

bool QGlobalConfig::CreateDeviceGroup(QList<TySpDeviceGroupInfo> groups, bool db)
{
    groups.removeAll(TySpDeviceGroupInfo());
    if (db && !Database::QConfigDatabase::GetInstance()->insertTblDeviceGroups(groups))
        return false;
    for (TySpDeviceGroupInfo &group : groups) {
        if (group->strGuid.isEmpty())
            group->strGuid = CreateGUID();
        LinkGroupMembers(group);
        if (group->nParentIndex != 0) {
            const TySpDeviceGroupInfo parent = GetDeviceGroup(static_cast<int>(group->nParentIndex));
            if (parent) {
                group->strParentGuid = parent->strGuid;
                parent->lstChildGroups.append(group);
            }
        }
        QWriteLocker locker(&m_lock);
        m_mapDeviceGroups.insert(group->strGuid, group);
    }
    return true;
}

bool QGlobalConfig::UpdateDeviceGroup(TySpDeviceGroupInfo &group, bool db)
{
    QWriteLocker locker(&m_lock);
    if (!group || !m_mapDeviceGroups.contains(group->strGuid))
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->updateTblDeviceGroups(group))
        return false;
    m_mapDeviceGroups.insert(group->strGuid, group);
    return true;
}

bool QGlobalConfig::UpdateDeviceGroup(QString const &guid)
{
    QWriteLocker locker(&m_lock);
    const TySpDeviceGroupInfo group = m_mapDeviceGroups.value(guid);
    if (!group)
        return false;
    return Database::QConfigDatabase::GetInstance()->updateTblDeviceGroups(group);
}

bool QGlobalConfig::DeleteDeviceGroup(TySpDeviceGroupInfo &group, bool db)
{
    QWriteLocker locker(&m_lock);
    if (!group || group->strGuid.isEmpty() || !m_mapDeviceGroups.contains(group->strGuid))
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblDeviceGroups(static_cast<int>(group->nIndex)))
        return false;
    m_mapDeviceGroups.remove(group->strGuid);
    return true;
}

void QGlobalConfig::ConnectDevices()
{
    IConfigShellServices *services = GetShellServices();
    QList<TySpDeviceInfo> devices = GetAllDevice(false);
    for (TySpDeviceInfo &device : devices) {
        if (services)
            services->AddDeviceStatus(device);
        // A device that cannot be reached is told and left not connected; the rest go on.
        const QString problem = AttachSessionProblem(device, true);
        if (!problem.isEmpty())
            qCWarning(lcHub).noquote()
                << QStringLiteral("device \"%1\" is not connected: %2").arg(device->GetDeviceName(true), problem);
    }
    if (services)
        services->ConnectDeviceAll();
}

void QGlobalConfig::DisconnectDevices()
{
    IConfigShellServices *services = GetShellServices();
    if (services) {
        services->RemoveDeviceStatusAll();
        services->ReconnectEnable(false);
        services->ReconnectClearDevices();
    }
    if (m_pXDIManager) {
        const QList<IXDIManager::Session> sessions = m_pXDIManager->GetAllManage();
        for (const IXDIManager::Session &session : sessions) {
            m_pXDIManager->Disconnect(session.managerId);
            const TySpDeviceInfo device = GetDevice(session.deviceGuid);
            if (!device)
                continue;
            device->SetManagerID(IXDIManager::kNoSession);
            // The channels carry their recorder's id; once the session is gone that id may be
            // given to another device's session.
            for (const TySpDeviceInfo &child : qAsConst(device->childDevices))
                child->SetManagerID(IXDIManager::kNoSession);
        }
        m_pXDIManager->DeleteAll();
    }
    if (services)
        services->ReconnectEnable(true);
}

void QGlobalConfig::AddAllDeviceToXDIManager()
{
    QList<TySpDeviceInfo> devices = GetAllDevice(true);
    for (TySpDeviceInfo &device : devices) {
        const QString problem = AttachSessionProblem(device, false);
        if (!problem.isEmpty())
            qCWarning(lcHub).noquote() << QStringLiteral("device \"%1\" has no session to reach it with: %2")
                                              .arg(device->GetDeviceName(true), problem);
    }
}
