#pragma once

#include "LedgerixBinding.h"
#include "SystemInfoStruct.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <atomic>

// ---- Records of the table operations (ConfigDatabaseDevices.cpp ... ConfigDatabaseMaps.cpp) ----
class DEVICE_INFO;
struct _DEVICE_GROUP_INFO;
struct _PX_USER_INFO;
struct tagUserGroupStruct;
struct tagLayoutStruct;
struct tagFavoriteStruct;
struct tagBookmarkStruct;
struct tagEventPolicyStruct;
struct _st_map;
struct _st_map_group;
struct _st_map_item;
struct _st_map_item_group;
// ---- end of the records of the table operations ----

namespace Database {

// The configuration database: one SQLite file ("configDatabase.db3") with twenty tables at schema
// version 14, reached through the database access library on the connection "configDatabase".
// Opening creates the missing tables and brings an older schema up to the current version.
//
// The table operations follow one frame: reads take no transaction, every write runs in one
// transaction guard and reports true only when it was committed, a list write keeps nothing when
// one of its rows fails, and values are always bound to named placeholders. The operations of each
// table live in their own source file beside this one.
//
// All operations run on the calling thread; the object takes no lock but its creation mutex.
class QConfigDatabase : public QObject
{
    Q_OBJECT

public:
    static const QString kConnectionName; // "configDatabase"
    static const QString kFileName; // "configDatabase.db3"
    static const QString kDbType; // "SQLITE"
    static const QString kAdministratorLoginIdSetting; // "Accounts/AdministratorLoginID"

    // Where the last migration left the schema.
    enum class SchemaState {
        Unchecked, // no migration has run
        Current, // the file was at the current version
        Migrated, // older steps ran and the version row now holds the current version
        MigrationFailed, // a step failed: nothing of the migration was kept, the version is as it was
        NewerSchema, // written by a newer program: left untouched, not relabelled
        UnknownVersion, // a negative version: left untouched
        Unreadable, // the version row could not be read (connection not open, table missing)
    };
    Q_ENUM(SchemaState)

    static QConfigDatabase *GetInstance();
    // Deletes the process-wide instance at shutdown; the next GetInstance makes a new one.
    static void ReleaseInstance();

    // Binds the library by file name; a second object (the setup window's working copy, tests)
    // gets its own manager, so its connection name does not clash with the singleton's.
    explicit QConfigDatabase(QObject *parent = nullptr,
                             const QString &libraryFileName = CLedgerixBinding::kDefaultLibraryFileName);
    ~QConfigDatabase() override;

    // Opens the file; false at once without the library. A file that exists but is not a usable
    // SQLite database is refused and left as it was.
    bool initLedgerix(const QString &dbName, const QString &driverName, const QString &hostName,
                      const QString &hostPort, const QString &accountName, const QString &accountPass);
    // Creates every missing table in its current form, then runs migrationDB(). A file whose
    // version this program cannot migrate is refused first, before any table is added to it.
    void createTable();
    QStringList selectAllTableName();
    void migrationDB();
    SchemaState schemaState() const { return m_schemaState; }
    // Why the file cannot be used, in words, when the last check refused it; empty when it is usable.
    QString schemaProblem() const { return m_schemaProblem; }
    // True when the file is open and at the current version: the only state in which it may be written.
    bool isUsable() const
    {
        return m_binding.isOpen() && (m_schemaState == SchemaState::Current || m_schemaState == SchemaState::Migrated);
    }
    QString lastError() const { return m_binding.lastError(); }

    // One transaction over many table operations, as a scope: while it is open, the operations
    // this thread calls join it rather than committing one by one; commit() keeps all of them, or
    // none when one failed; leaving the scope without commit() rolls all back. One at a time.
    class COuterTransaction
    {
    public:
        explicit COuterTransaction(QConfigDatabase *database);
        ~COuterTransaction();
        COuterTransaction(const COuterTransaction &) = delete;
        COuterTransaction &operator=(const COuterTransaction &) = delete;

        bool isActive() const { return m_active; }
        bool commit(); // true only when every joined operation succeeded and all is in the file
        QString lastError() const;

    private:
        QConfigDatabase *m_database;
        bool m_active = false;
    };

    // One fixed statement text in a transaction of its own; true when it ran and was committed.
    bool excutePrepareSQL(const QString &sql);

    // The schema-version rows.
    bool insertTblSystemInfos(tagSystemInfoStruct *info);
    // The last row of the kind, null when none matched or the read failed.
    QSharedPointer<tagSystemInfoStruct> selectTblSystemInfos(const QString &dbType);
    bool deleteTblSystemInfos(const QString &dbType);

    // tbl_informations, the key/value store.
    bool selectTblInformations(QMap<QString, QString> &map);
    QString selectTblInformationsByKey(QString key);
    bool upsertTblInformations(QMap<QString, QString> map); // one transaction; an empty map gives false
    bool upsertTblInformations(QString key, QString value);
    bool deleteTblInformations(QString key);
    bool deleteAllTblInformations();

    // Imports of configuration rows given as SQL text, each as one transaction that keeps nothing
    // when a statement fails. The text is checked first (ConfigImportScript.h): only row writes of
    // the configuration's tables (not the schema-version rows), every value rebound as a
    // parameter; a refused text runs nothing. ImportEventDatabase takes one statement on
    // tbl_eventpolicy with exactly three parameters, bound in order to the event-in values, the
    // event-out values and the schedule. False, with the reason in lastImportError(), when the
    // text was refused or nothing was committed.
    bool ImportDatabase(QString statement);
    bool ImportEventDatabase(QString statement, QByteArray eventIn, QByteArray eventOut, QByteArray schedule);
    QString lastImportError() const { return m_importError; }

    // The operations of the device, group, user, layout, favourite, bookmark, event-policy and map
    // tables go here, each table's in its own source file (ConfigDatabase<Table>.cpp).

    // The login ID of the built-in administrator, which one migration step looks for. A setting
    // (kAdministratorLoginIdSetting in the application's QSettings, "admin" by default).
    static QString DefaultAdministratorLoginId();
    void setAdministratorLoginId(const QString &loginId) { m_administratorLoginId = loginId; }
    QString administratorLoginId() const { return m_administratorLoginId; }

protected:
    const CLedgerixBinding &binding() const { return m_binding; }

private:
    // The migration steps; each runs inside the migration's one transaction and reports whether
    // the schema now has what the step stands for.
    bool migrationDB_0To1();
    bool migrationDB_1To2();
    bool migrationDB_2To3();
    bool migrationDB_3To4();
    bool migrationDB_4To5();
    bool migrationDB_5To6();
    bool migrationDB_6To7();
    bool migrationDB_7To8();
    bool migrationDB_8To9();
    bool migrationDB_9To10();
    bool migrationDB_10To11();
    bool migrationDB_11To12();
    bool migrationDB_12To13();
    bool migrationDB_13To14();
    bool runMigrationStep(int fromVersion);

    // Helpers of the steps, all inside the caller's transaction.
    bool migrationStatement(const QString &sql, const CLedgerixBinding::Binder &bind = nullptr);
    bool tableExists(const QString &table, bool *exists);
    bool columnExists(const QString &table, const QString &column, bool *exists);
    // Adds the column unless the table has it already.
    bool ensureColumn(const QString &table, const QString &column, const QString &definition);
    bool createMapTablesIfMissing();
    // The indexes of the rows that have no unique key yet. The rows are read by index only: the
    // step needs nothing else of them, and the record reads of the tables expect the current columns.
    bool selectRowIndexesWithoutUniqueKey(const QString &table, const QString &indexColumn, QList<qint64> *indexes);
    // Reads the version row; false when the read itself failed.
    bool readSystemInfo(const QString &dbType, QSharedPointer<tagSystemInfoStruct> *info);

    CLedgerixBinding m_binding;
    SchemaState m_schemaState = SchemaState::Unchecked;
    QString m_schemaProblem;
    QString m_administratorLoginId;
    QString m_importError; // the reason of the last refused or failed import; GUI thread

    // Runs the checked statements of an import in one transaction; `parameters` binds the
    // script's own parameters.
    bool runImport(const QString &script, bool eventImport, const QVariantList &parameters);

    static std::atomic<QConfigDatabase *> pConfigDatabase; // read without the mutex once set
    static QMutex initConfigDatabaseMutex;

    // ---- Table operations: devices, device groups, users and user groups, layouts, favourites,
    // bookmarks, event policies and maps, each table in its own ConfigDatabase<Table>.cpp ----
public:
    // tbl_devices. A list insert writes each record and, behind it, its child channels with their
    // parent index; a list write keeps nothing when one row fails.
    bool insertTblDevices(QSharedPointer<DEVICE_INFO> device);
    bool insertTblDevices(QList<QSharedPointer<DEVICE_INFO>> devices);
    bool selectTblDevices(QList<QSharedPointer<DEVICE_INFO>> &devices);
    // The rows whose device_index the comma-separated text names, in the text's order, each once.
    bool selectTblDevices(QList<QSharedPointer<DEVICE_INFO>> &devices, const QString &indexList);
    bool updateTblDevices(QSharedPointer<DEVICE_INFO> device);
    bool updateTblDevices(QList<QSharedPointer<DEVICE_INFO>> devices); // children are not followed
    // Only the three catalogue columns of one row: the load's repair of a row that lost them
    // writes nothing else of what it read.
    bool updateTblDevicesCatalogueIds(int deviceIndex, qint64 protocolId, qint64 modelId, qint64 manufactureId);
    bool deleteTblDevices(int deviceIndex);
    bool deleteAllTblDevices();

    // tbl_device_groups. A list insert resolves each group's parent within the list by GUID.
    bool insertTblDeviceGroups(QSharedPointer<_DEVICE_GROUP_INFO> group);
    bool insertTblDeviceGroups(QList<QSharedPointer<_DEVICE_GROUP_INFO>> groups);
    bool selectTblDeviceGroups(QList<QSharedPointer<_DEVICE_GROUP_INFO>> &groups);
    bool updateTblDeviceGroups(QSharedPointer<_DEVICE_GROUP_INFO> group);
    bool deleteTblDeviceGroups(int groupIndex);
    bool deleteAllTblDeviceGroups();

    // tbl_users and tbl_user_groups; passwords are stored as salted verifiers (an earlier release's
    // enciphered one is still read).
    bool insertTblUserGroups(QSharedPointer<tagUserGroupStruct> group);
    bool insertTblUserGroups(QList<QSharedPointer<tagUserGroupStruct>> groups);
    bool insertTblUsers(QSharedPointer<_PX_USER_INFO> user);
    bool insertTblUsers(QList<QSharedPointer<_PX_USER_INFO>> users);
    bool updateTblUserGroups(QSharedPointer<tagUserGroupStruct> group);
    bool updateTblUsers(QSharedPointer<_PX_USER_INFO> user);
    bool deleteTblUsers(int userIndex);
    bool deleteTblUserGroups(int groupIndex);
    bool deleteAllTblUsers();
    bool deleteAllTblUserGroups();
    bool selectTblUsers(QList<QSharedPointer<_PX_USER_INFO>> &users);
    bool selectTblUserGroups(QList<QSharedPointer<tagUserGroupStruct>> &groups);
    bool isExistAdminAccount(); // a user row with index 1 exists
    int GetExistAdminGroupIndex(); // the group stored as "Administrator", or -1

    // tbl_layouts, with the seventeen built-in layouts.
    bool insertTblLayouts(QSharedPointer<tagLayoutStruct> layout);
    bool selectTblLayouts(QList<QSharedPointer<tagLayoutStruct>> &layouts);
    bool updateTblLayouts(QSharedPointer<tagLayoutStruct> layout);
    bool deleteTblLayouts(int layoutIndex);
    bool selectTblLayout(int viewLayout); // a row with this view layout id is stored
    bool isExistDefaultLayout();
    void insertTblDefaultLayouts(); // stores each built-in layout that is missing

    // tbl_favorites.
    bool insertTblFavorites(QSharedPointer<tagFavoriteStruct> favorite);
    bool updateTblFavorites(QSharedPointer<tagFavoriteStruct> favorite);
    bool deleteTblFavorites(int favoriteIndex);
    bool selectTblFavorites(QList<QSharedPointer<tagFavoriteStruct>> &favorites);

    // tbl_bookmarks. The name search matches the text literally: "%" and "_" are no wildcards.
    bool insertTblBookmarks(tagBookmarkStruct *bookmark);
    bool selectTblBookmarks(QList<tagBookmarkStruct> &bookmarks, int deviceIndex);
    bool selectTblBookmarks(QList<tagBookmarkStruct> &bookmarks);
    bool selectTblBookmarksWithTimeAndName(QList<tagBookmarkStruct> &bookmarks, int deviceIndex,
                                           unsigned long long start, unsigned long long end, QString name);
    bool deleteTblBookmark(int bookmarkIndex);

    // tbl_eventpolicy. Writes serialise the value maps and the schedule into the record's byte fields
    // and fill an empty device-list text from the record's devices.
    bool insertTblEventPolicy(QSharedPointer<tagEventPolicyStruct> policy);
    bool updateTblEventPolicy(QSharedPointer<tagEventPolicyStruct> policy);
    bool selectTblEventPolicy(QList<QSharedPointer<tagEventPolicyStruct>> &policies);
    bool deleteTblEventPolicy(int policyIndex);
    bool deleteAllTblEventPolicy();

    // The map tables. An upsert keeps an existing row's order, appends a new key, and rewrites the
    // relations its record lists, all in one transaction. The final flag of the relation and delete
    // operations: true runs them in a transaction of their own, false inside the caller's.
    bool upsertTblMap(QSharedPointer<_st_map> map);
    bool upsertTblMapGroup(QSharedPointer<_st_map_group> group);
    bool upsertTblMapItem(QSharedPointer<_st_map_item> item);
    bool upsertTblMapItemGroup(QSharedPointer<_st_map_item_group> itemGroup);
    // A whole arrangement of the map tree: every group and map row with its relations and its
    // order as the record holds it, in one transaction.
    bool storeMapArrangement(const QList<QSharedPointer<_st_map_group>> &groups,
                             const QList<QSharedPointer<_st_map>> &maps);

    bool selectTblMap(QList<QSharedPointer<_st_map>> &maps);
    bool selectTblMapGroup(QList<QSharedPointer<_st_map_group>> &groups);
    bool selectTblMapItem(QList<QSharedPointer<_st_map_item>> &items);
    bool selectTblMapItem(QList<QSharedPointer<_st_map_item>> &items, const QString &mapKey);
    bool selectTblMapItemGroup(QList<QSharedPointer<_st_map_item_group>> &itemGroups);

    bool selectChildMapKeys(QStringList &keys, const QString &mapKey);
    bool selectMapToMapItemByMap(QStringList &keys, const QString &mapKey);
    bool selectMapToMapGroupByMap(QStringList &keys, const QString &mapKey);
    bool selectMapToMapItemGroupByMap(QStringList &keys, const QString &mapKey);
    bool selectChildMapGroupKeys(QStringList &keys, const QString &groupKey);
    bool selectMapToMapGroupByGroup(QStringList &keys, const QString &groupKey);
    bool selectMapItemToMapItemGroupByGroup(QStringList &keys, const QString &itemGroupKey);
    bool selectParentMapKeys(QStringList &keys, const QString &childKey);
    bool selectParentMapGroupKeys(QStringList &keys, const QString &childKey);
    bool selectMapToMapItemByItem(QStringList &keys, const QString &itemKey);
    bool selectMapItemToMapItemGroupByItem(QStringList &keys, const QString &itemKey);
    bool selectMapToMapItemGroupByGroup(QStringList &keys, const QString &itemGroupKey);

    bool deleteTblMapChildByKey(const QString &mapKey, bool ownTransaction);
    bool upsertTblRelationMapChild(const QString &mapKey, const QString &childKey, bool ownTransaction);
    bool deleteTblMapToItemByMap(const QString &mapKey, bool ownTransaction);
    bool upsertTblRelationMapToItem(const QString &mapKey, const QString &itemKey, bool ownTransaction);
    bool deleteTblMapToGroupByMap(const QString &mapKey, bool ownTransaction);
    bool upsertTblRelationMapToGroup(const QString &mapKey, const QString &groupKey, bool ownTransaction);
    bool deleteTblMapToMapItemGroupByMap(const QString &mapKey, bool ownTransaction);
    bool upsertTblRelationMapToMapItemGroup(const QString &mapKey, const QString &itemGroupKey, bool ownTransaction);
    bool deleteTblMapGroupChildByKey(const QString &groupKey, bool ownTransaction);
    bool upsertTblRelationMapGroupChild(const QString &groupKey, const QString &childKey, bool ownTransaction);
    bool deleteTblMapToGroupByGroup(const QString &groupKey, bool ownTransaction);
    bool deleteTblMapItemToGroupByItem(const QString &itemKey, bool ownTransaction);
    bool upsertTblRelationMapItemToGroup(const QString &itemKey, const QString &groupKey, bool ownTransaction);
    bool deleteTblMapItemToGroupByGroup(const QString &itemGroupKey, bool ownTransaction);
    bool deleteTblMapToItemByItem(const QString &itemKey, bool ownTransaction);
    bool deleteTblMapChildByChildKey(const QString &childKey, bool ownTransaction);
    bool deleteTblMapGroupChildByChildKey(const QString &childKey, bool ownTransaction);
    bool deleteTblMapToMapItemGroupByMapItemGroup(const QString &itemGroupKey, bool ownTransaction);

    // Deletes with their dependent rows and relations; every step must succeed.
    bool deleteTblMap(const QString &mapKey, bool ownTransaction);
    bool updateTblMapResetParentKey(const QString &parentKey, bool ownTransaction);
    bool deleteTblMapItemByMapKey(const QString &mapKey, bool ownTransaction);
    bool deleteTblMapGroup(const QString &groupKey, bool ownTransaction);
    bool updateTblMapGroupResetParentKey(const QString &parentKey, bool ownTransaction);
    bool deleteTblMapItem(const QString &itemKey, bool ownTransaction);
    bool deleteTblMapItemGroup(const QString &itemGroupKey, bool ownTransaction);

private:
    // Runs an INSERT inside the caller's transaction and gives the new row's id.
    bool insertRow(const QString &sql, const CLedgerixBinding::Binder &bind, qint64 *rowId);
    bool insertDeviceRow(DEVICE_INFO &device, bool eventEnable);
    bool updateDeviceRow(DEVICE_INFO &device);
    bool insertDeviceGroupRow(_DEVICE_GROUP_INFO &group);
    bool insertUserGroupRow(tagUserGroupStruct &group);
    bool insertUserRow(_PX_USER_INFO &user);
    bool readBookmarks(const QString &sql, const CLedgerixBinding::Binder &bind, QList<tagBookmarkStruct> &bookmarks);
    // A single key-bound statement of the map tables, in its own transaction or the caller's; logs
    // the failure when asked to.
    bool mapKeyStatement(const QString &sql, const QString &placeholder, const QString &key, bool ownTransaction,
                         bool logFailure);
    bool mapPairStatement(const QString &sql, const QString &firstPlaceholder, const QString &firstKey,
                          const QString &secondPlaceholder, const QString &secondKey, bool ownTransaction);
    bool selectMapKeys(const QString &sql, const QString &placeholder, const QString &key, const QString &column,
                       QStringList &keys);
    bool rewriteMapRelations(const _st_map &map);
    bool rewriteMapGroupRelations(const _st_map_group &group);
    bool rewriteMapItemRelations(const _st_map_item &item);
    bool rewriteMapItemGroupRelations(const _st_map_item_group &itemGroup);
    bool deleteTblMapSteps(const QString &mapKey);
    bool deleteTblMapItemByMapKeySteps(const QString &mapKey);
    bool deleteTblMapGroupSteps(const QString &groupKey);
    bool deleteTblMapItemSteps(const QString &itemKey);
    bool deleteTblMapItemGroupSteps(const QString &itemGroupKey);
    // ---- end of the table operations ----
};

} // namespace Database
