/*
 * Keeps favourites, event policies, informations and layouts in maps guarded by m_lock, and in
 * step with their rows in the configuration database. Methods that write to the database do so
 * before they touch a map, so a refused write leaves the map as it was. The maps hold shared
 * pointers: a caller that gets an object and edits it edits the live one, and UpdateFavorite or
 * UpdateLayout then stores that edit by GUID. Layouts are also mirrored in m_customLayout, which
 * has to change along with m_mapLayouts.
 */
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogStruct.h"
#include "Database/ConfigDatabase.h"

#include <algorithm>
#include <limits>

namespace {

// Rows not stored yet (index 0) go after the stored ones.
qint64 StoredOrder(qint64 index)
{
    // An index of 0 becomes the largest qint64, so rows with indexes 0, 5 and 2 sort as 2, 5, 0.
    return index >= 1 ? index : std::numeric_limits<qint64>::max();
}

// A missing key, an empty value and text such as "12a" all give 0, so callers cannot tell them
// from a stored 0.
int ValueAsInt(const QMap<QString, QString> &values, const char *key)
{
    bool ok = false;
    const int value = values.value(QLatin1String(key)).toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

// ---- Favourites ----

bool QGlobalConfig::CreateFavorite(QSharedPointer<tagFavoriteStruct> &favorite, bool db)
{
    // With db false the favourite is only registered in memory: no row, no user log entry and no
    // change to the user's permissions.
    if (!favorite)
        return false;
    if (db) {
        if (!Database::QConfigDatabase::GetInstance()->insertTblFavorites(favorite))
            return false;
        UserLog(USER_LOG_FAVORITE_ADD, QString());
    }
    // The map is keyed by this value, so a favourite that still has none after the insert gets a
    // new GUID; with empty keys, favourites would replace one another.
    if (favorite->favorite_key.isEmpty())
        favorite->favorite_key = CreateGUID();
    {
        QWriteLocker locker(&m_lock);
        m_mapFavorites.insert(favorite->favorite_key, favorite);
    }
    // The newest favourite marked as default takes over as the default one.
    if (favorite->is_default)
        m_strDefaultFavoriteGuid = favorite->favorite_key;

    // The user who is logged in gets access to the new favourite. Without this,
    // GetAllFavorite(false) would hide it from its own creator, unless that user has full_access
    // or all_favorites.
    if (db) {
        TySpUserInfo user = GetUserByID(Get_LoginUser());
        if (user && !user->favorite_map.contains(favorite->favorite_key)) {
            user->favorite_map.insert(favorite->favorite_key, favorite);
            QList<TySpFavoriteInfo> allowed = user->favorite_map.values();
            // The comparator below dereferences both pointers, so null entries have to go before
            // the sort.
            allowed.removeAll(TySpFavoriteInfo());
            std::sort(allowed.begin(), allowed.end(), [](const TySpFavoriteInfo &a, const TySpFavoriteInfo &b) {
                return a->favorite_index < b->favorite_index;
            });
            // The permission is stored as text built from the row indexes, which initLoadUsers
            // turns back into favorite_map at the next load.
            user->allow_favorite = FavoriteListToString(allowed);
            UpdateUser(user, true);
        }
    }
    return true;
}

// Joins the row indexes with commas and passes over null entries: 3, null, 7 gives "3,7". An empty
// list gives an empty string.
QString QGlobalConfig::FavoriteListToString(QList<QSharedPointer<tagFavoriteStruct>> favorites)
{
    QString text;
    for (const TySpFavoriteInfo &favorite : qAsConst(favorites)) {
        if (!favorite)
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(favorite->favorite_index);
    }
    return text;
}

// The write lock is held from the lookup to the removal, so no other holder of the lock can change
// the entry in between. An unknown GUID returns false before the database is asked.
bool QGlobalConfig::DeleteFavorite(QString const &guid, bool db)
{
    QWriteLocker locker(&m_lock);
    const TySpFavoriteInfo favorite = m_mapFavorites.value(guid);
    if (!favorite)
        return false;
    // The row is found by favorite_index while the map is keyed by GUID, so the object is looked
    // up first to get from one to the other.
    if (db) {
        if (!Database::QConfigDatabase::GetInstance()->deleteTblFavorites(static_cast<int>(favorite->favorite_index)))
            return false;
        UserLog(USER_LOG_FAVORITE_DELETE, QString());
    }
    m_mapFavorites.remove(guid);
    return true;
}

// Returns the favourites in order of their stored index. With nobody logged in the list is empty,
// even when all is true; otherwise all skips the permission check.
QList<TySpFavoriteInfo> QGlobalConfig::GetAllFavorite(bool all)
{
    const QString loginId = Get_LoginUser();
    if (loginId.isEmpty())
        return {};
    QList<TySpFavoriteInfo> favorites;
    {
        // Only the list of pointers is taken under the lock; filtering and sorting work on that
        // list after the lock is released.
        QReadLocker locker(&m_lock);
        favorites = m_mapFavorites.values();
    }
    if (!all) {
        QList<TySpFavoriteInfo> kept;
        for (const TySpFavoriteInfo &favorite : qAsConst(favorites)) {
            if (IsUserFavorite(loginId, favorite->favorite_key))
                kept << favorite;
        }
        favorites = kept;
    }
    std::sort(favorites.begin(), favorites.end(), [](const TySpFavoriteInfo &a, const TySpFavoriteInfo &b) {
        return a->favorite_index < b->favorite_index;
    });
    return favorites;
}

// An unknown user has no favourites. full_access or all_favorites grants every GUID without a look
// at the map, even one that names no favourite.
bool QGlobalConfig::IsUserFavorite(QString const &userId, QString const &favoriteGuid)
{
    const TySpUserInfo user = GetUserByID(userId);
    if (!user)
        return false;
    if (user->full_access || user->all_favorites)
        return true;
    return user->favorite_map.contains(favoriteGuid);
}

TySpFavoriteInfo QGlobalConfig::GetFavorite(QString const &guid)
{
    QReadLocker locker(&m_lock);
    // An unknown GUID gives a null pointer, which callers have to test for.
    return m_mapFavorites.value(guid);
}

// Takes no new values: it writes the object in the map as it stands, so the caller changes the
// object from GetFavorite first. A read lock is enough because the map itself does not change.
bool QGlobalConfig::UpdateFavorite(QString const &guid)
{
    QReadLocker locker(&m_lock);
    const TySpFavoriteInfo favorite = m_mapFavorites.value(guid);
    if (!favorite)
        return false;
    if (!Database::QConfigDatabase::GetInstance()->updateTblFavorites(favorite))
        return false;
    UserLog(USER_LOG_FAVORITE_MODIFY, favorite->favorite_name);
    return true;
}

bool QGlobalConfig::UpdateFavoriteDB()
{
    QList<TySpFavoriteInfo> favorites;
    {
        // The pointers are copied out so that the lock is not held during one database write per
        // favourite.
        QReadLocker locker(&m_lock);
        favorites = m_mapFavorites.values();
    }
    Database::QConfigDatabase *db = Database::QConfigDatabase::GetInstance();
    for (const TySpFavoriteInfo &favorite : qAsConst(favorites))
        db->updateTblFavorites(favorite);
    return true;
}

// ---- Event policies ----

TySpEventPolicy QGlobalConfig::GetEventPolicy(QString const &guid)
{
    QReadLocker locker(&m_lock);
    return m_mapEventPolicies.value(guid);
}

// Searches one policy after another, since the map is keyed by guid. An empty key finds nothing;
// otherwise it would match any policy whose unique_key is empty, as in the copies made by
// GetAllEventPolicyDeepCopy.
TySpEventPolicy QGlobalConfig::GetEventPolicyByUniqueKey(QString const &uniqueKey)
{
    if (uniqueKey.isEmpty())
        return TySpEventPolicy();
    QReadLocker locker(&m_lock);
    for (const TySpEventPolicy &policy : qAsConst(m_mapEventPolicies)) {
        if (policy->unique_key == uniqueKey)
            return policy;
    }
    return TySpEventPolicy();
}

// The unnamed argument has no effect: a logged-in user gets all policies, and without a login the
// list is empty.
QList<TySpEventPolicy> QGlobalConfig::GetAllEventPolicy(bool)
{
    if (!IsLogined())
        return {};
    QList<TySpEventPolicy> policies;
    {
        QReadLocker locker(&m_lock);
        policies = m_mapEventPolicies.values();
    }
    std::sort(policies.begin(), policies.end(), [](const TySpEventPolicy &a, const TySpEventPolicy &b) {
        return StoredOrder(a->event_policy_index) < StoredOrder(b->event_policy_index);
    });
    return policies;
}

// Gives the caller policies to edit without touching the live ones. Each copy has its own struct,
// but the device pointers inside still lead to the same device records.
QList<TySpEventPolicy> QGlobalConfig::GetAllEventPolicyDeepCopy(bool all)
{
    QList<TySpEventPolicy> copies;
    for (const TySpEventPolicy &policy : GetAllEventPolicy(all)) {
        TySpEventPolicy copy(new tagEventPolicyStruct(*policy));
        // The guid stays, so an edited copy can go to UpdateEventPolicy and replace the live
        // policy; only unique_key is dropped.
        copy->unique_key.clear();
        copies << copy;
    }
    return copies;
}

// Collects the policies that name this device as a source, are of this event kind and, for trigger
// and VA kinds, fit the channel.
QList<TySpEventPolicy> QGlobalConfig::GetApplyEventPolicy(QSharedPointer<DEVICE_INFO> device, eEventInType kind,
                                                          int channel)
{
    QList<TySpEventPolicy> result;
    // -1 and 6 name no kind: a policy left without one never applies.
    if (!device || !IsLogined() || kind == EVENTIN_NONE || kind == eEventInType(6))
        return result;
    QList<TySpEventPolicy> policies;
    {
        QReadLocker locker(&m_lock);
        policies = m_mapEventPolicies.values();
    }
    // A policy names its sources by device; the records it holds may be older than the one the
    // device table holds now (an update through the hub replaces the record), so the device is
    // recognised by its GUID or stored index as well as by identity.
    const QString guid = device->GetGuid();
    const qint64 index = device->GetDeviceIndex();
    auto isSource = [&](const TySpDeviceInfo &source) {
        if (!source)
            return false;
        if (source == device)
            return true;
        // Two devices that both lack a GUID must not count as the same one, hence the test for
        // empty.
        if (!guid.isEmpty() && source->GetGuid() == guid)
            return true;
        // The same holds for indexes: 0 means not stored yet, so only 1 and above identify a
        // device.
        return index >= 1 && source->GetDeviceIndex() == index;
    };
    for (const TySpEventPolicy &policy : qAsConst(policies)) {
        // none_of is also true for an empty list, so a policy without source devices never
        // applies.
        if (std::none_of(policy->eventin_devices.cbegin(), policy->eventin_devices.cend(), isSource))
            continue;
        if (policy->eventin_type != kind)
            continue;
        bool channelMatches = true;
        switch (kind) {
        case EVENTIN_TRIGGER:
            // The stored trigger number counts from 0 and the channel from 1: a stored 0 fits
            // channel 1, a stored 3 fits channel 4. A missing value reads as 0 and so fits channel
            // 1.
            channelMatches = ValueAsInt(policy->eventin_values, "TRIGGER") + 1 == channel;
            break;
        case EVENTIN_VA_LINE:
        case EVENTIN_VA_FIELD:
        case EVENTIN_VA_INTRUSION: {
            const char *key = kind == EVENTIN_VA_LINE ? "VALINE" : kind == EVENTIN_VA_FIELD ? "VAFIELD" : "VAINTRUSION";
            const int wanted = ValueAsInt(policy->eventin_values, key);
            // Here the stored number counts from 1 and 0 stands for any channel. A stored 2 fits
            // channel 2 alone, while a missing or unreadable value fits them all.
            channelMatches = wanted == 0 || wanted == channel;
            break;
        }
        // The remaining kinds are not tied to a channel, so the device and the kind decide alone.
        default:
            break;
        }
        if (channelMatches)
            result << policy;
    }
    return result;
}

bool QGlobalConfig::CreateEventPolicy(QSharedPointer<tagEventPolicyStruct> policy, bool db)
{
    if (!policy)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->insertTblEventPolicy(policy))
        return false;
    // The guid is the map key. One that is already set is kept, and inserting it again replaces
    // the policy filed under it.
    if (policy->guid.isEmpty())
        policy->guid = CreateGUID();
    QWriteLocker locker(&m_lock);
    m_mapEventPolicies.insert(policy->guid, policy);
    return true;
}

bool QGlobalConfig::DeleteEventPolicy(QString const &guid, bool db)
{
    QWriteLocker locker(&m_lock);
    const TySpEventPolicy policy = m_mapEventPolicies.value(guid);
    if (!policy)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblEventPolicy(policy->event_policy_index))
        return false;
    m_mapEventPolicies.remove(guid);
    return true;
}

// The policy may be a different object from the one in the map, such as an edited deep copy. It
// has to carry the guid of a known policy, so this method never adds one.
bool QGlobalConfig::UpdateEventPolicy(QSharedPointer<tagEventPolicyStruct> policy, bool db)
{
    QWriteLocker locker(&m_lock);
    if (!policy || !m_mapEventPolicies.contains(policy->guid))
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->updateTblEventPolicy(policy))
        return false;
    // The new object takes the old one's place; code that still holds the old pointer keeps the
    // old values.
    m_mapEventPolicies.insert(policy->guid, policy);
    return true;
}

// ---- Informations ----

QMap<QString, QString> QGlobalConfig::GetInformations()
{
    QReadLocker locker(&m_lock);
    return m_mapInformations;
}

QString QGlobalConfig::GetInformations(QString key)
{
    QReadLocker locker(&m_lock);
    return m_mapInformations.value(key);
}

bool QGlobalConfig::UpsertInformations(QString key, QString value)
{
    if (!Database::QConfigDatabase::GetInstance()->upsertTblInformations(key, value))
        return false;
    QWriteLocker locker(&m_lock);
    m_mapInformations.insert(key, value);
    return true;
}

// Unlike the overload for a single key, this replaces the whole map in memory: a key absent from
// the argument is no longer found by GetInformations.
bool QGlobalConfig::UpsertInformations(QMap<QString, QString> &informations)
{
    if (!Database::QConfigDatabase::GetInstance()->upsertTblInformations(informations))
        return false;
    QWriteLocker locker(&m_lock);
    m_mapInformations = informations;
    return true;
}

// ---- Layouts ----

namespace {

// Builds the item from the XML, then sets id, index and key from the row's own fields, so these
// win over whatever the constructor left there.
CLayoutItem LayoutItemOf(const tagLayoutStruct &layout)
{
    CLayoutItem item(layout.layout_xml);
    item.m_nViewLayout = layout.view_layout;
    item.m_nLayoutIndex = static_cast<int>(layout.layout_index);
    item.m_strLayoutKey = layout.layout_key;
    return item;
}

} // namespace

bool QGlobalConfig::CreateLayout(QSharedPointer<tagLayoutStruct> &layout)
{
    if (!layout)
        return false;
    if (!Database::QConfigDatabase::GetInstance()->insertTblLayouts(layout))
        return false;
    if (layout->layout_key.isEmpty())
        layout->layout_key = CreateGUID();
    {
        // The map and the layout set change under one write lock, so readers that take the lock do
        // not find a layout in just one of them.
        QWriteLocker locker(&m_lock);
        m_mapLayouts.insert(layout->layout_key, layout);
        CLayoutItem item = LayoutItemOf(*layout);
        m_customLayout.SetLayout(layout->view_layout, item);
    }
    UserLog(USER_LOG_CUSTOM_LAYOUT_ADD, layout->layout_name);
    return true;
}

bool QGlobalConfig::DeleteLayout(QString const &guid)
{
    QWriteLocker locker(&m_lock);
    const QSharedPointer<tagLayoutStruct> layout = m_mapLayouts.value(guid);
    if (!layout)
        return false;
    // The row goes first: a refused delete leaves the layout both stored and usable.
    if (!Database::QConfigDatabase::GetInstance()->deleteTblLayouts(static_cast<int>(layout->layout_index)))
        return false;
    // The set is keyed by view_layout and the map by GUID, so each removal uses its own key.
    m_customLayout.DeleteLayout(layout->view_layout);
    UserLog(USER_LOG_CUSTOM_LAYOUT_DELETE, layout->layout_name);
    m_mapLayouts.remove(guid);
    return true;
}

QList<QSharedPointer<tagLayoutStruct>> QGlobalConfig::GetAllLayout()
{
    QList<QSharedPointer<tagLayoutStruct>> layouts;
    {
        QReadLocker locker(&m_lock);
        layouts = m_mapLayouts.values();
    }
    std::sort(layouts.begin(), layouts.end(),
              [](const QSharedPointer<tagLayoutStruct> &a, const QSharedPointer<tagLayoutStruct> &b) {
                  return a->layout_index < b->layout_index;
              });
    return layouts;
}

// This overload takes the row index and searches for it; the one below takes the GUID, which is
// the map key. Both return null when nothing is found.
QSharedPointer<tagLayoutStruct> QGlobalConfig::GetLayout(int const &layoutIndex)
{
    QReadLocker locker(&m_lock);
    for (const QSharedPointer<tagLayoutStruct> &layout : qAsConst(m_mapLayouts)) {
        if (layout->layout_index == layoutIndex)
            return layout;
    }
    return QSharedPointer<tagLayoutStruct>();
}

QSharedPointer<tagLayoutStruct> QGlobalConfig::GetLayout(QString const &guid)
{
    QReadLocker locker(&m_lock);
    return m_mapLayouts.value(guid);
}

// Stores the live object as the caller has edited it, then rebuilds its item from the XML, because
// the set holds a separate item that does not follow changes to the struct.
bool QGlobalConfig::UpdateLayout(QString const &guid)
{
    QWriteLocker locker(&m_lock);
    const QSharedPointer<tagLayoutStruct> layout = m_mapLayouts.value(guid);
    if (!layout)
        return false;
    // The row first, so that a refused update leaves the set as the database has it.
    if (!Database::QConfigDatabase::GetInstance()->updateTblLayouts(layout))
        return false;
    CLayoutItem item = LayoutItemOf(*layout);
    m_customLayout.SetLayout(layout->view_layout, item);
    UserLog(USER_LOG_CUSTOM_LAYOUT_MODIFY, layout->layout_name);
    return true;
}

bool QGlobalConfig::UpdateLayoutDB()
{
    QList<QSharedPointer<tagLayoutStruct>> layouts;
    {
        QReadLocker locker(&m_lock);
        layouts = m_mapLayouts.values();
    }
    Database::QConfigDatabase *db = Database::QConfigDatabase::GetInstance();
    for (const QSharedPointer<tagLayoutStruct> &layout : qAsConst(layouts))
        db->updateTblLayouts(layout);
    return true;
}
