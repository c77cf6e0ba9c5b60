#pragma once

#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

// Stand-ins and helpers for the hub's tests: a session registry and shell services that record
// what the hub asks of them, a work folder under a temporary XDG_DATA_HOME, record builders, the
// sqlite3 command and a dump of a hub's content by stored identities (unique keys and keys), which
// two processes can compare although their GUIDs differ.

class CFakeSessionRegistry : public IXDIManager
{
public:
    quint32 Add(PX_DEVICE_TYPE, const QString &guid, int, bool eventsAtConnect) override
    {
        if (refuse)
            return kNoSession;
        const quint32 id = static_cast<quint32>(sessions.size());
        sessions << Session {id, guid};
        events << eventsAtConnect;
        return id;
    }
    QList<Session> GetAllManage() const override { return sessions; }
    void Disconnect(quint32 managerId) override { disconnected << managerId; }
    void DeleteAll() override { sessions.clear(); }

    QList<Session> sessions;
    QList<bool> events;
    QList<quint32> disconnected;
    bool refuse = false;
};

class CFakeShellServices : public IConfigShellServices
{
public:
    void AddDeviceStatus(TySpDeviceInfo &device) override
    {
        calls << QStringLiteral("status ") + device->GetDeviceName();
    }
    void RemoveDeviceStatusAll() override { calls << QStringLiteral("status none"); }
    void EventManagerLoginChanged(bool in) override { calls << QStringLiteral("events %1").arg(in); }
    void StatusManagerLoginChanged(bool in) override { calls << QStringLiteral("poller %1").arg(in); }
    void ReconnectEnable(bool enable) override { calls << QStringLiteral("reconnect %1").arg(enable); }
    void ReconnectClearDevices() override { calls << QStringLiteral("reconnect clear"); }
    void ExportExecuterStart() override { calls << QStringLiteral("export start"); }
    void ExportExecuterStop() override { calls << QStringLiteral("export stop"); }
    void ConnectDeviceAll() override { calls << QStringLiteral("connect all"); }

    QStringList calls;
};

// A temporary XDG_DATA_HOME; the hub's work folder is the application's folder below it.
class CWorkFolder
{
public:
    CWorkFolder() { qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit()); }
    QString root() const { return m_root.path(); }
    QString work() const
    {
        return m_root.path() + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/')
            + QCoreApplication::applicationName();
    }
    QString database() const { return work() + QStringLiteral("/configDatabase.db3"); }

private:
    QTemporaryDir m_root;
};

inline QString Sql(const QString &database, const QString &statement)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database, statement});
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        return QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(sqlite.readAllStandardError());
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

inline TySpDeviceInfo MakeDevice(PX_DEVICE_TYPE type, const QString &name, qint64 parentIndex = 0, int channel = 0)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(type);
    device->SetDeviceName(name);
    device->SetParentDeviceIndex(parentIndex);
    device->SetDeviceChannel(channel);
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetMACAddress(QStringLiteral("00:11:22:33:44:%1").arg(qHash(name) % 90 + 10));
    device->SetLoginID(QStringLiteral("viewer"));
    device->SetLoginPassword(QStringLiteral("device-pw"));
    DEVICE_INFO::setDevicePtzInfo(*device);
    return device;
}

inline QString KeyOf(const TySpDeviceInfo &device)
{
    return device ? device->GetUniqueKey() : QStringLiteral("-");
}

template<class List, class Fn>
QString Keys(const List &list, Fn key)
{
    QStringList keys;
    for (const auto &entry : list)
        keys << key(entry);
    std::sort(keys.begin(), keys.end());
    return keys.join(QLatin1Char(','));
}

// Everything a hub holds, by stored identities, one line per record, in a fixed order.
inline QStringList DumpHub(QGlobalConfig &hub)
{
    QStringList lines;
    const QString savedLogin = hub.Get_LoginUser();
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    for (const TySpDeviceInfo &d : hub.GetAllDevice(true)) {
        lines << QStringLiteral("device %1 #%2 %3 type=%4 parent=%5 children=%6 groups=%7 pw=%8")
                     .arg(d->GetUniqueKey())
                     .arg(d->GetDeviceIndex())
                     .arg(d->GetDeviceName())
                     .arg(int(d->GetDeviceType()))
                     .arg(KeyOf(hub.GetDevice(d->GetParentGuid())))
                     .arg(Keys(d->childDevices, KeyOf))
                     .arg(Keys(d->deviceGroups, [](const TySpDeviceGroupInfo &g) { return g->strUniqueKey; }))
                     .arg(d->GetLoginPassword());
    }
    for (const TySpDeviceGroupInfo &g : hub.GetAllDeviceGroup(true)) {
        lines << QStringLiteral("group %1 %2 parent=%3 members=%4 children=%5")
                     .arg(g->strUniqueKey, g->strName)
                     .arg(hub.GetDeviceGroup(g->strParentGuid) ? hub.GetDeviceGroup(g->strParentGuid)->strUniqueKey
                                                               : QStringLiteral("-"))
                     .arg(Keys(g->lstDevices, KeyOf))
                     .arg(Keys(g->lstChildGroups, [](const TySpDeviceGroupInfo &c) { return c->strUniqueKey; }));
    }
    for (const TySpUserGroupInfo &g : hub.GetAllUserGroup(true)) {
        lines << QStringLiteral("usergroup %1 %2 auth=%3 devices=%4 children=%5")
                     .arg(g->unique_key, g->user_group_name)
                     .arg(g->authority)
                     .arg(Keys(g->device_map, KeyOf))
                     .arg(Keys(g->child_groups, [](const TySpUserGroupInfo &c) { return c->unique_key; }));
    }
    for (const TySpUserInfo &u : hub.GetAllUser(true)) {
        lines << QStringLiteral("user %1 #%2 pw=%3 group=%4 auth=%5 devices=%6 groups=%7 favorites=%8")
                     .arg(u->id)
                     .arg(u->user_index)
                     .arg(u->password)
                     .arg(u->user_group_name)
                     .arg(u->authority)
                     .arg(Keys(u->device_map, KeyOf))
                     .arg(Keys(u->device_group_map, [](const TySpDeviceGroupInfo &g) { return g->strUniqueKey; }))
                     .arg(Keys(u->favorite_map, [](const TySpFavoriteInfo &f) { return f->unique_key; }));
    }
    for (const TySpFavoriteInfo &f : hub.GetAllFavorite(true)) {
        lines << QStringLiteral("favorite %1 %2 type=%3 default=%4 panels=%5 views=%6 steps=%7")
                     .arg(f->unique_key, f->favorite_name, f->type)
                     .arg(f->is_default)
                     .arg(f->panels.size())
                     .arg(f->layout.views.size())
                     .arg(f->steps.size());
    }
    for (const TySpEventPolicy &p : hub.GetAllEventPolicy(true)) {
        lines << QStringLiteral("policy %1 in=%2 %3 out=%4 %5")
                     .arg(p->unique_key)
                     .arg(p->eventin_type)
                     .arg(Keys(p->eventin_devices, KeyOf))
                     .arg(p->eventout_type)
                     .arg(Keys(p->eventout_devices, KeyOf));
    }
    for (const QSharedPointer<tagLayoutStruct> &l : hub.GetAllLayout())
        lines << QStringLiteral("layout %1 %2 inset=%3")
                     .arg(l->view_layout)
                     .arg(l->layout_name)
                     .arg(hub.GetCustomLayout()->Contains(l->view_layout));
    const auto sortedKeys = [](QStringList keys) {
        std::sort(keys.begin(), keys.end());
        return keys.join(QLatin1Char(','));
    };
    for (const tySpMap &m : hub.GetAllMap()) {
        lines << QStringLiteral("map %1 %2 parent=%3 children=%4 items=%5 groups=%6 itemgroups=%7")
                     .arg(m->_key, m->_name, m->_parent_key, sortedKeys(m->_child_keys), sortedKeys(m->_item_keys),
                          sortedKeys(m->_map_group_keys), sortedKeys(m->_item_group_keys));
    }
    for (const tySpMapGroup &g : hub.GetAllMapGroup())
        lines << QStringLiteral("mapgroup %1 maps=%2").arg(g->_key, sortedKeys(g->_map_keys));
    for (const tySpMapItem &i : hub.GetAllMapItem())
        lines << QStringLiteral("mapitem %1 map=%2 group=%3").arg(i->_key, i->_map_key, i->_group_key);
    const QMap<QString, QString> informations = hub.GetInformations();
    for (auto it = informations.cbegin(); it != informations.cend(); ++it)
        lines << QStringLiteral("info %1=%2")
                     .arg(it.key(), QString(it.value()).replace('\r', "\\r").replace('\n', "\\n"));
    hub.Set_LoginUser(savedLogin, false);
    std::sort(lines.begin(), lines.end());
    return lines;
}
