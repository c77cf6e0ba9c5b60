#pragma once

#include "Config/HubServices.h"
#include "Config/LogoInfo.h"
#include "Config/PreferenceData.h"
#include "Config/PreferenceFile.h"
#include "Device/Catalogue/DataStore.h"
#include "Device/CustomLayout.h"
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "Device/LayoutStruct.h"
#include "Device/NVModelDefineUtilV2.h"
#include "Device/PxDeviceEventInfo.h"
#include "EMap/MapRecords.h"
#include "Policy/EventInType.h"
#include "Policy/EventPolicyStruct.h"
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QReadWriteLock>
#include <QString>
#include <QVariantList>

#include <atomic>

class QFavoriteManager;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

// The configuration hub: the one object through which the application reaches its configuration.
// It loads every entity from the configuration database and the XML files in a fixed order at
// start-up (init), files them as shared records under run-time GUIDs, hands the very records out,
// writes changes back and announces map, login and user-configuration changes.
//
// One process-wide instance (GetInstance); the setup window builds a second one as its working
// copy, loaded the same way, whose changes the main window applies to the live hub.
//
// Locking: one non-recursive read-write lock guards the structure of every table (devices, groups,
// users, user groups, favourites, event policies, layouts, informations, the four map indexes).
// Lookups and list copies read-lock it; inserts, replacements and removals write-lock it; no
// operation takes it twice, so nested calls are made only after it is released. Fields of the
// shared records, the login state, the preference and branding records and the pointers are not
// guarded: they are written on the GUI thread and read anywhere.
class QGlobalConfig : public CDataStore
{
    Q_OBJECT

public:
    // Bits of the setup copy's change mask.
    enum ChangeFlag : unsigned short {
        ChangeDevices = 1,
        ChangeUsers = 2,
        ChangeEventPolicies = 4,
        ChangeReserved = 8,
    };

    // The authority bits the user editor does not offer; user lookups grant them.
    static constexpr quint64 kGrantedAuthority = 1024 | 2048 | 4096;
    static constexpr quint64 kAuthorityAudio = 4;
    static constexpr quint64 kAllRights = 8191;
    // The authority a user holds: the stored bits plus the granted ones. Lookups never write the
    // grant into the stored records, so an update does not store rights nobody gave.
    static quint64 EffectiveAuthority(quint64 stored);

    // Settings of the built-in administrator that a new database receives. The login ID setting is
    // the one the database migration looks for.
    static constexpr const char *kAdministratorPasswordSetting = "Accounts/AdministratorInitialPassword";
    static QString AdministratorLoginId();
    static QString AdministratorInitialPassword();

    static QGlobalConfig *GetInstance();

    explicit QGlobalConfig(QObject *parent = nullptr);
    ~QGlobalConfig() override;

    // The start-up sequence: work folder, catalogue, model list, favourite codec, the three
    // databases (with the restore of a backup copy and the first-run content), then every entity.
    // False when the configuration database refused its file (a newer schema, a failed migration,
    // a file it cannot open or read): the sequence stops there, nothing is written into that file
    // and nothing is loaded; GetInitError() says why.
    bool init();
    // Why the last init() failed, in words for the operator; empty after a successful one.
    QString GetInitError() const { return m_strInitError; }
    // False, with the reason in GetInitError(), when the file cannot be used; the first-run
    // content is then not written.
    bool initConfigDatabase();
    void initActiveLogDatabase();
    void initEventDatabase();

    // How the last restore check of a backup copy ended (at most one per process).
    enum class BackupRestoreResult {
        NotChecked, // this hub did not look (a later init of the process)
        NoBackup,
        Restored, // the backup copy is now the configuration database
        Rejected, // the copy failed its checks; it was moved aside, the database is untouched
        Failed, // the copy could not be put in place; both files are as they were
    };
    Q_ENUM(BackupRestoreResult)
    BackupRestoreResult GetBackupRestoreResult() const { return m_backupResult; }
    static constexpr const char *kBackupFileName = "configDatabase.db3.backup";
    static constexpr const char *kRejectedBackupSuffix = ".rejected";

    static QString CreateGUID();
    const _LOGO_INFO *GetLogoInfo() const { return &m_logoInfo; }
    LogoLoadResult GetLogoLoadResult() const { return m_logoResult; }
    QString GetWorkDir() const { return m_strWorkDir; }
    QColor GetCaptionBackgroundColor() const { return m_captionBackgroundColor; }
    NVModelDefineUtilV2 *GetModelDefineUtil() { return &m_modelDefine; }
    CCustomLayout *GetCustomLayout() { return &m_customLayout; }

    // ---- Loading (init runs these in this order) ----
    void initLoadInformations();
    void initLoadDevices(QList<TySpDeviceInfo> unused = QList<TySpDeviceInfo>());
    void initLoadDeviceGroups();
    void initLoadFavorite();
    void initLoadLayout();
    void initLoadUserGroups();
    void initLoadUsers();
    void initLoadEventPolicy();
    void initLoadPreference();
    void initloadMapData();

    // ---- Branding ----
    void InitCustomInfo();

    // ---- Devices and device groups ----
    TySpDeviceInfo GetDevice(int const &deviceIndex);
    TySpDeviceInfo GetDevice(QString const &guid);
    TySpDeviceInfo GetDeviceByUniqueKey(QString const &uniqueKey);
    TySpDeviceInfo GetDeviceByMacAddress(QString const &mac);
    TySpDeviceGroupInfo GetDeviceGroup(int const &groupIndex);
    TySpDeviceGroupInfo GetDeviceGroup(QString const &guid);
    TySpDeviceGroupInfo GetDeviceGroupByUniqueKey(QString const &uniqueKey);
    TySpFavoriteInfo GetFavorite(int const &favoriteIndex);

    QList<TySpDeviceInfo> GetAllDevice(bool all);
    QList<TySpDeviceGroupInfo> GetAllDeviceGroup(bool all);
    // Ancestors of a group, nearest first; stops at a group already seen, so a parent cycle ends.
    QList<int> GetAllParentIndex(int groupIndex);

    bool CreateDevice(TySpDeviceInfo &device, bool db, bool createSession);
    bool CreateDevice(QList<TySpDeviceInfo> devices, bool db, bool createSession);
    // CreateDevice(device, true, ·) in two halves, for a caller that writes many records in one
    // transaction and changes the live hub only once it has committed. StoreNewDevice writes the
    // rows of the record and of the channels it brings, and leaves the hub as it was; the keys the
    // records had before go to FileStoredDevice, which files them (with their sessions when asked)
    // and moves a certificate accepted under an earlier key to the stored one.
    using StoredKeys = QList<QPair<TySpDeviceInfo, QString>>;
    bool StoreNewDevice(const TySpDeviceInfo &device, StoredKeys *keysBefore);
    void FileStoredDevice(TySpDeviceInfo &device, const StoredKeys &keysBefore, bool createSession);
    bool UpdateDevice(TySpDeviceInfo &device, bool db);
    bool UpdateDevice(QList<TySpDeviceInfo> devices, bool db);
    bool DeleteDevice(TySpDeviceInfo &device, bool db);

    bool CreateDeviceGroup(TySpDeviceGroupInfo &group, bool db);
    bool CreateDeviceGroup(QList<TySpDeviceGroupInfo> groups, bool db);
    bool UpdateDeviceGroup(TySpDeviceGroupInfo &group, bool db);
    bool UpdateDeviceGroup(QString const &guid);
    bool DeleteDeviceGroup(TySpDeviceGroupInfo &group, bool db);

    void ConnectDevices();
    void DisconnectDevices();
    void AddAllDeviceToXDIManager();

    // ---- Users, user groups, login and rights ----
    TySpUserInfo GetUserByID(QString const &id);
    TySpUserInfo GetUserByIndex(int const &userIndex);
    TySpUserInfo GetUserByUniqueKey(QString const &uniqueKey);
    TySpUserInfo GetUserByGuid(QString const &guid);
    TySpUserGroupInfo GetUserGroup(int const &groupIndex);
    TySpUserGroupInfo GetUserGroup(QString const &guid);
    TySpUserGroupInfo GetUserGroupByUniqueKey(QString const &uniqueKey);
    QList<TySpUserInfo> GetAllUser(bool all);
    QList<TySpUserGroupInfo> GetAllUserGroup(bool all);

    bool IsLogined() const;
    QString Get_LoginUser() const;
    _PX_USER_INFO Get_LoginInfo() const;
    void Set_LoginUser(QString const &id, bool notify);
    // The password as typed at the login that checked it (the stored form is a verifier): the
    // restore favourite carries it, enciphered by its writer, as automatic login does. Cleared
    // by every change of the logged-in user.
    void SetLoginPassword(QString const &typed);
    QString Get_LoginPassword() const;

    bool IsUserDevice(QString const &userId, QString const &deviceGuid);
    // Whether an allowed-device map admits the device: by its own key or, for a recorder's camera,
    // by its recorder's.
    static bool MapAdmitsDevice(const QMap<QString, TySpDeviceInfo> &allowed, const TySpDeviceInfo &device,
                                QString const &deviceGuid);
    bool IsUserDeviceGroup(QString const &userId, QString const &groupGuid);
    bool GetUserDevice(TySpDeviceInfo &device, QString const &userId, QString const &deviceGuid);

    // Whether `typed` is the password of the user with login ID `id`. A row of an earlier release
    // (its password read back deciphered) is accepted once and rewritten as a verifier.
    bool CheckUserPassword(QString const &id, QString const &typed);
    // Creating and updating a user turn a typed password into its verifier first.
    bool CreateUser(QSharedPointer<_PX_USER_INFO> &user, bool db);
    bool CreateUser(QList<QSharedPointer<_PX_USER_INFO>> users, bool db);
    bool CreateUserGroup(QSharedPointer<tagUserGroupStruct> &group, bool db);
    bool UpdateUser(QSharedPointer<_PX_USER_INFO> &user, bool db);
    bool UpdateUserGroup(QSharedPointer<tagUserGroupStruct> &group, bool db);
    bool DeleteUser(QString const &guid, bool db);
    bool DeleteUserGroup(QString const &guid, bool db);
    bool DeleteUserAll(bool db);
    bool DeleteAllUserGroup(bool db);

    void ChangeConfig(int flags);
    void ReloadConfigData();

    // The process-wide hub also hands the skin to the widget set.
    void SetSkinLibrary(GUI_SKIN::CSkinEntry *skin);
    GUI_SKIN::CSkinEntry *GetSkinLibrary() const { return m_pSkinEntry; }
    void SetProgramLock(bool locked) { m_bProgramLock = locked; }
    bool IsProgramLocked() const { return m_bProgramLock; }

    // ---- Favourites ----
    bool CreateFavorite(QSharedPointer<tagFavoriteStruct> &favorite, bool db);
    static QString FavoriteListToString(QList<QSharedPointer<tagFavoriteStruct>> favorites);
    bool DeleteFavorite(QString const &guid, bool db);
    QList<TySpFavoriteInfo> GetAllFavorite(bool all);
    bool IsUserFavorite(QString const &userId, QString const &favoriteGuid);
    TySpFavoriteInfo GetFavorite(QString const &guid);
    QFavoriteManager *GetFavoriteMgr() const { return m_pFavoriteManager; }
    bool UpdateFavorite(QString const &guid);
    bool UpdateFavoriteDB();
    QString GetDefaultFavoriteGuid() const { return m_strDefaultFavoriteGuid; }

    // ---- Event policies ----
    TySpEventPolicy GetEventPolicy(QString const &guid);
    TySpEventPolicy GetEventPolicyByUniqueKey(QString const &uniqueKey);
    QList<TySpEventPolicy> GetAllEventPolicy(bool all);
    QList<TySpEventPolicy> GetAllEventPolicyDeepCopy(bool all);
    QList<TySpEventPolicy> GetApplyEventPolicy(QSharedPointer<DEVICE_INFO> device, eEventInType kind, int channel);
    bool CreateEventPolicy(QSharedPointer<tagEventPolicyStruct> policy, bool db);
    bool DeleteEventPolicy(QString const &guid, bool db);
    bool UpdateEventPolicy(QSharedPointer<tagEventPolicyStruct> policy, bool db);

    // ---- Informations ----
    QMap<QString, QString> GetInformations();
    QString GetInformations(QString key);
    bool UpsertInformations(QString key, QString value);
    bool UpsertInformations(QMap<QString, QString> &informations);

    // ---- Layouts ----
    bool CreateLayout(QSharedPointer<tagLayoutStruct> &layout);
    bool DeleteLayout(QString const &guid);
    QList<QSharedPointer<tagLayoutStruct>> GetAllLayout();
    QSharedPointer<tagLayoutStruct> GetLayout(int const &layoutIndex);
    QSharedPointer<tagLayoutStruct> GetLayout(QString const &guid);
    bool UpdateLayout(QString const &guid);
    bool UpdateLayoutDB();

    // ---- Maps ----
    tySpMap GetMap(QString const &key);
    tySpMapGroup GetMapGroup(QString const &key);
    tySpMapItem GetMapItem(QString const &key);
    tySpMapItemGroup GetMapItemGroup(QString const &key);
    QList<tySpMap> GetAllMap();
    QList<tySpMapGroup> GetAllMapGroup();
    QList<tySpMapItem> GetAllMapItem();
    bool UpsertMap(QSharedPointer<_st_map> const &map, bool db);
    bool UpsertMapGroup(QSharedPointer<_st_map_group> const &group, bool db);
    bool UpsertMapItem(QSharedPointer<_st_map_item> const &item, bool db);
    bool UpsertMapItemGroup(QSharedPointer<_st_map_item_group> const &itemGroup, bool db);
    bool DeleteMap(QSharedPointer<_st_map> const &map, bool db);
    bool DeleteMapGroup(QSharedPointer<_st_map_group> const &group, bool db);
    bool DeleteMapItem(QSharedPointer<_st_map_item> const &item, bool db);
    bool DeleteMapItemGroup(QSharedPointer<_st_map_item_group> const &itemGroup, bool db);
    // Stores the cached groups and maps as they stand (orders, parents, member and child lists) in
    // one transaction and announces each; false, with nothing announced, when the database refuses.
    bool StoreMapArrangement(const QList<tySpMapGroup> &groups, const QList<tySpMap> &maps);

    // ---- Preferences ----
    bool SetPreferenceData(_PREFERENCE_DATA data);
    CPreferenceFile::ReadResult GetPreferenceLoadResult() const { return m_preferenceResult; }
    static QString Preference_date_format(SYSTEM_DATE_FORMAT value);
    static QString Preference_time_format(SYSTEM_TIME_FORMAT value);
    static QString Preference_current_language(SYSTEM_CURRENT_LANGUAGE value);
    static QString Preference_live_stream(DEVICE_LIVE_STREAM value);
    static QString Preference_auto_lockLogout(USER_AUTO_LOCK_N_LOGOUT value);
    int GetPBStreamType() const;
    int GetLiveStreamType() const;
    bool IsEnableAudioFunc();
    bool IsEnableMicFunc();

    // ---- Comparison and index-list codecs ----
    bool IsEqualDeviceGroupInfo(QSharedPointer<_DEVICE_GROUP_INFO> a, QSharedPointer<_DEVICE_GROUP_INFO> b);
    bool IsEqualUserGroupInfo(QSharedPointer<tagUserGroupStruct> a, QSharedPointer<tagUserGroupStruct> b);
    bool IsEqualUserInfo(QSharedPointer<_PX_USER_INFO> a, QSharedPointer<_PX_USER_INFO> b);
    bool IsEqualDeviceInfo(QSharedPointer<DEVICE_INFO> a, QSharedPointer<DEVICE_INFO> b);
    bool IsEqualDeviceInfoUsingSetup(QSharedPointer<DEVICE_INFO> setup, QSharedPointer<DEVICE_INFO> live);
    bool IsEqualEventPolicyInfo(QSharedPointer<tagEventPolicyStruct> a, QSharedPointer<tagEventPolicyStruct> b);
    static bool IsEqualMapData(QMap<QString, QString> &a, QMap<QString, QString> &b);
    static bool IsEqualDeviceList(QList<QSharedPointer<DEVICE_INFO>> &a, QList<QSharedPointer<DEVICE_INFO>> &b);
    static QString DeviceListToString(QList<QSharedPointer<DEVICE_INFO>> devices, bool withChannels);
    static QString DeviceGroupListToString(QList<QSharedPointer<_DEVICE_GROUP_INFO>> groups);
    QList<TySpDeviceInfo> DeviceListFromString(QString text);
    QList<TySpDeviceGroupInfo> DeviceGroupListFromString(QString text);
    QList<TySpFavoriteInfo> FavoriteListFromString(QString text);
    void SetChangeConfig(unsigned short flags);
    unsigned short GetChangeConfig() const { return m_nChangeConfig; }
    // The Setup copy's baseline: what Setup edits of each stored device, as the copy held it when
    // the window opened and as each Save left it. A Save changes a device only where the copy's
    // record differs from its baseline: what the live record learned from the device meanwhile
    // (its configuration text, channel names, PTZ flags) is no edit, and must neither be written
    // over nor restart the device's session. GUI thread only.
    void KeepSetupBaseline();
    void KeepSetupBaseline(const TySpDeviceInfo &device);
    // Whether Setup changed the copy's record `edited` of the live device `live`: against its
    // baseline when one was kept, else against the live record.
    bool IsChangedBySetup(const TySpDeviceInfo &edited, const TySpDeviceInfo &live);

    // ---- Remaining services ----
    void SetXDIManager(IXDIManager *manager) { m_pXDIManager = manager; }
    IXDIManager *GetXDIManager() const { return m_pXDIManager; }
    void SetVxContainer(VxContainer *container) { m_pVxContainer = container; }
    VxContainer *GetVxContainer() const { return m_pVxContainer; }
    void ReceivedDeviceEvent(_PXDEVICE_EVENT_INFO_T event);
    // The shell's process-wide managers; set once at start-up before any hub operation needs them.
    static void SetShellServices(IConfigShellServices *services);
    static IConfigShellServices *GetShellServices();

    // The preference record. The GUI thread reads it in place and is its only writer, through
    // StorePreferenceData; SetPreferenceData only writes a copy to the file. Any other thread (the
    // event worker, a recording stream, the auto-restore thread) reads it only through
    // GetPreferenceData. Guarded by m_preferenceLock: every write, and every read off the GUI thread.
    _PREFERENCE_DATA m_PreferenceData;
    // A copy of the whole record, taken under m_preferenceLock.
    _PREFERENCE_DATA GetPreferenceData() const;
    // Replaces the whole record under m_preferenceLock; GUI thread only.
    void StorePreferenceData(const _PREFERENCE_DATA &data);

    // Configuration rows given as SQL text by the Setup side: only announced, for the main panel
    // to hand to the configuration database, which checks the text before it runs any of it.
    void ImportDatabase(QString statement);
    void ImportEventDatabase(QString statement, QByteArray eventIn, QByteArray eventOut, QByteArray schedule);

signals:
    void SignalMapTreeUpdate();
    void ChangeLogginStatus(bool bLogin);
    void signalChangeUserConfig(int nFlag);
    void signalPreferenceChange();
    void SignalDeviceEvent(PXDEVICE_EVENT_INFO_T event);
    void sigUpsertMap(tySpMap spMap);
    void sigDeleteMap(tySpMap spMap);
    void sigUpsertMapGroup(tySpMapGroup spMapGroup);
    void sigDeleteMapGroup(tySpMapGroup spMapGroup);
    void sigUpsertMapItem(tySpMapItem spMapItem);
    void sigDeleteMapItem(tySpMapItem spMapItem);
    void sigUpsertMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sigDeleteMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void signalImportDatabase(QString statement);
    void signalImportEventDatabase(QString statement, QByteArray eventIn, QByteArray eventOut, QByteArray schedule);

private:
    // Gives a loaded recorder that has lost its catalogue ids those of its channels, and stores them.
    void RepairRecorderCatalogueIds(const QList<TySpDeviceInfo> &devices);
    // Gives a loaded stand-alone camera that has lost its catalogue ids those its model family
    // gives a discovered camera, and stores them; logs by name one that cannot be given any.
    void RepairCameraCatalogueIds(const QList<TySpDeviceInfo> &devices);
    // Index-list texts: split at "," keeping empty parts; a part that is no number reads as 0.
    static QList<int> ParseIndexList(const QString &text);
    // Links a device group to its member devices, the same way when a group is created and when it
    // is loaded, so that a restart shows the groups as they were; the lookups take the lock, so
    // callers must not hold it.
    void LinkGroupMembers(TySpDeviceGroupInfo &group);
    // Fills a new user's group GUID and name from its group index, as loading does.
    void LinkUserGroup(TySpUserInfo &user);
    // Gives a device its session by kind (recorder, channel or camera); returns false when the
    // registry made no session for a device that needed one.
    bool AttachSession(TySpDeviceInfo &device, bool eventsAtConnect);
    // AttachSession, and why the device then has no session that can reach it; empty when it has
    // one, or needs none (a channel goes through its recorder's).
    QString AttachSessionProblem(TySpDeviceInfo &device, bool eventsAtConnect);
    // Whether the record itself is filed and has its row (it was stored with its recorder).
    bool IsFiledWithRow(const TySpDeviceInfo &device);
    // The channel records a recorder holds that the hub does not file yet.
    QList<TySpDeviceInfo> UnfiledChannels(const TySpDeviceInfo &device);
    // The rows of a recorder and of those of `channels` that have none yet; false when one was refused.
    bool InsertWithChannels(const TySpDeviceInfo &device, const QList<TySpDeviceInfo> &channels);
    // Files a recorder's channels behind it, as creating each alone right after it would.
    void FileChannels(const TySpDeviceInfo &recorder, const QList<TySpDeviceInfo> &channels, bool createSession);
    // Lists a created device (stored already when asked) and the channels that follow it; with
    // `createSession` a recorder's camera joins its recorder's session and any other device gets its
    // own, and each gets a status.
    void FileCreated(TySpDeviceInfo &device, const QList<TySpDeviceInfo> &channels, bool createSession);
    bool UserHoldsAudioRight();
    void UserLog(int kind, const QString &extra);
    BackupRestoreResult RestoreBackupAtStart(const QString &databasePath, const QString &backupPath);

    NVModelDefineUtilV2 m_modelDefine;
    // A copy beside the live hub takes the rows as the live hub's load left them, repaired or not:
    // it writes none at its load.
    bool m_bRepairsRows = true;

    mutable QReadWriteLock m_lock;
    mutable QReadWriteLock m_preferenceLock; // guards m_PreferenceData (see there)
    QMap<QString, TySpDeviceGroupInfo> m_mapDeviceGroups;
    QMap<QString, TySpDeviceInfo> m_mapDevices;
    QMap<QString, TySpFavoriteInfo> m_mapFavorites;
    QMap<QString, TySpUserGroupInfo> m_mapUserGroups;
    QMap<QString, TySpEventPolicy> m_mapEventPolicies;
    QMap<QString, QSharedPointer<tagLayoutStruct>> m_mapLayouts;
    QHash<QString, tySpMap> m_hashMaps;
    QHash<QString, tySpMapGroup> m_hashMapGroups;
    QHash<QString, tySpMapItem> m_hashMapItems;
    QHash<QString, tySpMapItemGroup> m_hashMapItemGroups;
    QMap<QString, TySpUserInfo> m_mapUsers;
    QMap<QString, QString> m_mapInformations;

    // The login state is written on the GUI thread and read by the device event worker and the
    // status poller; its own small lock keeps those reads whole.
    mutable QMutex m_loginMutex;
    QString m_strLoginID;
    QString m_strLoginPassword;
    _PX_USER_INFO m_loginInfo;
    bool m_bProgramLock = false;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    VxContainer *m_pVxContainer = nullptr;
    QFavoriteManager *m_pFavoriteManager = nullptr;
    QString m_strDefaultFavoriteGuid;
    QString m_strWorkDir;
    CCustomLayout m_customLayout;
    _LOGO_INFO m_logoInfo;
    LogoLoadResult m_logoResult = LogoLoadResult::Missing;
    IXDIManager *m_pXDIManager = nullptr;
    QColor m_captionBackgroundColor;

    unsigned short m_nChangeConfig = 0;
    // Setup fields by unique key (KeepSetupBaseline).
    QHash<QString, QVariantList> m_setupBaseline;
    CPreferenceFile::ReadResult m_preferenceResult = CPreferenceFile::ReadResult::Unavailable;
    BackupRestoreResult m_backupResult = BackupRestoreResult::NotChecked;
    // The database a restored copy replaced, kept aside until the copy has opened and migrated.
    QString m_strReplacedDatabase;
    QString m_strInitError;

    static std::atomic<QGlobalConfig *> pGlobalConfig;
    static QMutex initGloblaConfigMutex;
};
