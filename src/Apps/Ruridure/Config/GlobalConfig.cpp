#include "Config/GlobalConfig.h"
#include "Basis/Common/PasswordVerifier.h"
#include "Config/ConfigLog.h"

#include "Config/ConfigBackupCheck.h"
#include "Config/FavoriteManager.h"
#include "Database/ActiveLogDatabase.h"
#include "Database/ConfigDatabase.h"
#include "Database/EventDatabase.h"
#include "Widgets/WidgetSkin.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

Q_LOGGING_CATEGORY(lcHub, "ruridure.config.hub", QtInfoMsg)

namespace {

std::atomic<IConfigShellServices *> g_shellServices {nullptr};

// The backup copy is consumed once per process: the setup window's working copy runs init()
// again while the live hub holds the database open, and replacing the file under it then would
// mix two databases.
std::atomic<bool> g_backupChecked {false};

QString UniqueAsideName(const QString &path, const QString &suffix)
{
    QString aside = path + suffix;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + suffix + QLatin1Char('-') + QString::number(n);
    return aside;
}

// A journal left by an interrupted run belongs to the file it was written for; beside a restored
// file SQLite would roll it back into the wrong database.
void RemoveStaleJournals(const QString &databasePath)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString journal = databasePath + QLatin1String(suffix);
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            qCWarning(lcHub).noquote() << "stale journal" << journal << "could not be removed";
    }
}

} // namespace

std::atomic<QGlobalConfig *> QGlobalConfig::pGlobalConfig {nullptr};
QMutex QGlobalConfig::initGloblaConfigMutex;

QString QGlobalConfig::AdministratorLoginId()
{
    return Database::QConfigDatabase::DefaultAdministratorLoginId();
}

QString QGlobalConfig::AdministratorInitialPassword()
{
    const QSettings settings;
    return settings.value(QLatin1String(kAdministratorPasswordSetting), QStringLiteral("admin")).toString();
}

QGlobalConfig *QGlobalConfig::GetInstance()
{
    QGlobalConfig *instance = pGlobalConfig.load(std::memory_order_acquire);
    if (instance)
        return instance;
    QMutexLocker locker(&initGloblaConfigMutex);
    instance = pGlobalConfig.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new QGlobalConfig(nullptr);
        pGlobalConfig.store(instance, std::memory_order_release);
    }
    return instance;
}

QGlobalConfig::QGlobalConfig(QObject *)
    : CDataStore(nullptr, nullptr)
{
    // The records the hub hands out and announces cross queued connections.
    RegisterMapRecordTypes();
    RegisterFavoriteRecordType();
    qRegisterMetaType<TySpDeviceGroupInfo>("TySpDeviceGroupInfo");
    qRegisterMetaType<TySpUserInfo>("TySpUserInfo");
    qRegisterMetaType<TySpUserGroupInfo>("TySpUserGroupInfo");
    qRegisterMetaType<TySpEventPolicy>("TySpEventPolicy");
    qRegisterMetaType<PXDEVICE_EVENT_INFO_T>("PXDEVICE_EVENT_INFO_T");
    m_PreferenceData = _PREFERENCE_DATA();
    m_PreferenceData.snapshot_path.clear();
    m_PreferenceData.video_path.clear();
    m_PreferenceData.record_path.clear();
    InitCustomInfo();
    m_customLayout.Initialize();
}

QGlobalConfig::~QGlobalConfig()
{
    m_customLayout.Release();
    delete m_pFavoriteManager;
}

void QGlobalConfig::SetSkinLibrary(GUI_SKIN::CSkinEntry *skin)
{
    m_pSkinEntry = skin;
    if (pGlobalConfig.load(std::memory_order_acquire) == this)
        UI::SetCurrentSkin(skin);
}

void QGlobalConfig::SetShellServices(IConfigShellServices *services)
{
    g_shellServices.store(services);
}

IConfigShellServices *QGlobalConfig::GetShellServices()
{
    return g_shellServices.load();
}

QString QGlobalConfig::CreateGUID()
{
    return QUuid::createUuid().toString();
}

bool QGlobalConfig::init()
{
    m_strInitError.clear();
    m_strWorkDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir(m_strWorkDir).exists() && !QDir().mkpath(m_strWorkDir))
        qCWarning(lcHub).noquote() << "work folder" << m_strWorkDir << "cannot be created";
    qCDebug(lcHub).noquote() << "ZUD2 WorkDir" << m_strWorkDir;
    qCDebug(lcHub).noquote() << "ZUD2 ApplicationDir" << QCoreApplication::applicationDirPath();

    CDataStore::Initialize();
    m_modelDefine.Initialize(QCoreApplication::applicationDirPath() + QLatin1String("/ModelList.xml"));
    if (!m_pFavoriteManager)
        m_pFavoriteManager = new QFavoriteManager;

    // A working copy beside the live hub reads the databases the live hub has open; opening them
    // again would pull the connections from under the live hub and its log writer.
    QGlobalConfig *live = pGlobalConfig.load(std::memory_order_acquire);
    const bool besideLive = live && live != this && live->m_strWorkDir == m_strWorkDir
        && Database::QConfigDatabase::GetInstance()->isUsable();
    m_bRepairsRows = !besideLive;
    if (!besideLive) {
        if (!initConfigDatabase()) {
            qCWarning(lcHub).noquote() << "start-up stopped:" << m_strInitError;
            return false;
        }
        initActiveLogDatabase();
        initEventDatabase();
    }

    initLoadInformations();
    initLoadDevices();
    initLoadDeviceGroups();
    initLoadFavorite();
    initLoadLayout();
    initLoadUserGroups();
    initLoadUsers();
    initLoadEventPolicy();
    initLoadPreference();
    initloadMapData();

    m_captionBackgroundColor = QColor(0, 0, 0, 153);
    return true;
}

QGlobalConfig::BackupRestoreResult QGlobalConfig::RestoreBackupAtStart(const QString &databasePath,
                                                                       const QString &backupPath)
{
    if (g_backupChecked.exchange(true))
        return BackupRestoreResult::NotChecked;
    if (!QFileInfo::exists(backupPath)) {
        qCDebug(lcHub) << "Backup DB is nothing";
        return BackupRestoreResult::NoBackup;
    }

    QString why;
    if (!CConfigBackupCheck::IsRestorable(backupPath, &why)) {
        const QString aside = UniqueAsideName(backupPath, QLatin1String(kRejectedBackupSuffix));
        const bool moved = QFile::rename(backupPath, aside);
        qCWarning(lcHub).noquote() << "backup copy" << backupPath << "not restored:" << why
                                   << (moved ? QStringLiteral("- kept as ") + aside
                                             : QStringLiteral("- it could not be moved aside"));
        return BackupRestoreResult::Rejected;
    }

    // The current database goes aside first and comes back when the copy cannot take its place.
    QString previous;
    if (QFileInfo::exists(databasePath)) {
        previous = UniqueAsideName(databasePath, QStringLiteral(".previous"));
        if (!QFile::rename(databasePath, previous)) {
            qCDebug(lcHub) << "ConfigDB Remove Failure";
            return BackupRestoreResult::Failed;
        }
    }
    if (!QFile::rename(backupPath, databasePath)) {
        qCDebug(lcHub) << "ConfigBackupDB Rename Failure";
        if (!previous.isEmpty() && !QFile::rename(previous, databasePath))
            qCWarning(lcHub).noquote() << "the previous database stays at" << previous;
        return BackupRestoreResult::Failed;
    }
    RemoveStaleJournals(databasePath);
    // The replaced file stays until the copy has opened and migrated (initConfigDatabase).
    m_strReplacedDatabase = previous;
    qCInfo(lcHub).noquote() << "configuration database restored from" << backupPath;
    return BackupRestoreResult::Restored;
}

bool QGlobalConfig::initConfigDatabase()
{
    const QString databasePath = m_strWorkDir + QLatin1String("/configDatabase.db3");
    const QString backupPath = m_strWorkDir + QLatin1Char('/') + QLatin1String(kBackupFileName);
    m_backupResult = RestoreBackupAtStart(databasePath, backupPath);

    Database::QConfigDatabase *db = Database::QConfigDatabase::GetInstance();
    db->initLedgerix(databasePath, QStringLiteral("QSQLITE"), QString(), QString(), QString(), QString());
    db->createTable();
    if (m_backupResult == BackupRestoreResult::Restored && !m_strReplacedDatabase.isEmpty()) {
        const QString replaced = m_strReplacedDatabase;
        m_strReplacedDatabase.clear();
        if (db->isUsable()) {
            if (!QFile::remove(replaced))
                qCWarning(lcHub).noquote() << "the replaced database stays at" << replaced;
        } else {
            // A copy that opens but cannot be migrated gives its place back to the previous file.
            const QString problem = db->schemaProblem();
            const QString aside = UniqueAsideName(backupPath, QLatin1String(kRejectedBackupSuffix));
            if (QFile::rename(databasePath, aside)) {
                if (QFile::rename(replaced, databasePath)) {
                    m_backupResult = BackupRestoreResult::Rejected;
                    qCWarning(lcHub).noquote() << "backup copy" << backupPath << "not restored:" << problem
                                               << "- kept as" << aside << "; the previous database is back";
                    RemoveStaleJournals(databasePath);
                    db->initLedgerix(databasePath, QStringLiteral("QSQLITE"), QString(), QString(), QString(),
                                     QString());
                    db->createTable();
                } else if (!QFile::rename(aside, databasePath)) {
                    qCWarning(lcHub).noquote()
                        << "the restored copy stays at" << aside << "and the previous database at" << replaced;
                }
            } else {
                qCWarning(lcHub).noquote() << "the restored copy cannot be used (" << problem
                                           << "); the previous database stays at" << replaced;
            }
        }
    }
    if (!db->isUsable()) {
        // The administrator and layout rows would go into a file of another schema, or nowhere.
        m_strInitError = tr("The configuration database %1 cannot be used: %2.")
                             .arg(QDir::toNativeSeparators(databasePath), db->schemaProblem());
        return false;
    }

    if (!db->isExistAdminAccount()) {
        int groupIndex = db->GetExistAdminGroupIndex();
        if (groupIndex == -1) {
            TySpUserGroupInfo group(new tagUserGroupStruct);
            group->user_group_name = QStringLiteral("Administrator");
            group->permission_level = 0;
            group->authority = kAllRights;
            group->parent_user_group_index = 0;
            if (db->insertTblUserGroups(group))
                groupIndex = group->user_group_index;
        }
        TySpUserInfo admin(new _PX_USER_INFO);
        admin->id = AdministratorLoginId();
        admin->user_name = admin->id;
        admin->password = PasswordVerifier::Make(AdministratorInitialPassword());
        admin->permission_level = 0;
        admin->authority = kAllRights;
        admin->full_access = true;
        admin->user_group_index = groupIndex;
        if (!db->insertTblUsers(admin))
            qCWarning(lcHub).noquote() << "the built-in administrator could not be stored:" << db->lastError();
    }
    if (!db->isExistDefaultLayout())
        db->insertTblDefaultLayouts();
    return true;
}

void QGlobalConfig::initActiveLogDatabase()
{
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    log->initLedgerix(m_strWorkDir + QLatin1String("/activeLogDatabase.db3"), QStringLiteral("QSQLITE"), QString(),
                      QString(), QString(), QString());
    log->createTable();
}

void QGlobalConfig::initEventDatabase()
{
    Database::QEventDatabase *events = Database::QEventDatabase::GetInstance();
    events->initLedgerix(m_strWorkDir + QLatin1String("/EventDatabase.db3"), QStringLiteral("QSQLITE"), QString(),
                         QString(), QString(), QString());
    events->createTable();
}

void QGlobalConfig::UserLog(int kind, const QString &extra)
{
    Database::QActiveLogDatabase::GetInstance()->addUserLog(static_cast<_UserLogType>(kind), Get_LoginUser(), QString(),
                                                            extra);
}

void QGlobalConfig::InitCustomInfo()
{
    m_logoInfo = _LOGO_INFO();
    m_logoResult = ReadLogoInfo(QCoreApplication::applicationDirPath(), m_logoInfo);
}

void QGlobalConfig::ReceivedDeviceEvent(_PXDEVICE_EVENT_INFO_T event)
{
    emit SignalDeviceEvent(event);
}
