#include "ActiveLogDatabase.h"
#include "Database/DatabaseLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>

#include <limits>

Q_LOGGING_CATEGORY(lcActiveLog, "ruridure.database.activelog", QtInfoMsg)

namespace Database {

const QString QActiveLogDatabase::kConnectionName = QStringLiteral("activeLogDatabase");
const QString QActiveLogDatabase::kFileName = QStringLiteral("activeLogDatabase.db3");

std::atomic<QActiveLogDatabase *> QActiveLogDatabase::pActiveLogDatabase {nullptr};
QMutex QActiveLogDatabase::initActiveLogDatabaseMutex;
QMutex QActiveLogDatabase::mutexLogList;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO tlb_log ( dt, category, user, device_idx, device_name, log, etc) "
                                       "VALUES ( :dt, :category, :user, :device_idx, :device_name, :log, :etc )");

const char *const kSystemLogTexts[] = {
    QT_TRANSLATE_NOOP("SystemLog", "SYSTEM START"),  QT_TRANSLATE_NOOP("SystemLog", "SYSTEM CLOSE"),
    QT_TRANSLATE_NOOP("SystemLog", "SETUP CHANGED"), QT_TRANSLATE_NOOP("SystemLog", "PREFERENCE CHANGED"),
    QT_TRANSLATE_NOOP("SystemLog", "SYSTEM LOGIN"),  QT_TRANSLATE_NOOP("SystemLog", "SYSTEM LOGIN FAILED"),
    QT_TRANSLATE_NOOP("SystemLog", "SYSTEM LOGOUT"), QT_TRANSLATE_NOOP("SystemLog", "SYSTEM LOCK"),
    QT_TRANSLATE_NOOP("SystemLog", "SYSTEM UNLOCK"), QT_TRANSLATE_NOOP("SystemLog", "SYSTEM LOCK FAILED"),
};

const char *const kUserLogTexts[] = {
    QT_TRANSLATE_NOOP("UserLog", "USER LOGIN"),
    QT_TRANSLATE_NOOP("UserLog", "USER LOGOUT"),
    QT_TRANSLATE_NOOP("UserLog", "USER LOGIN FAILED"),
    QT_TRANSLATE_NOOP("UserLog", "SETUP DEVICE CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "SETUP USER CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "SETUP EVENT CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "SETUP EXPORT SUCCESS"),
    QT_TRANSLATE_NOOP("UserLog", "SETUP EXPORT FAILED"),
    QT_TRANSLATE_NOOP("UserLog", "SETUP IMPORT SUCCESS"),
    QT_TRANSLATE_NOOP("UserLog", "SETUP IMPORT FAILED"),
    QT_TRANSLATE_NOOP("UserLog", "PREFERENCE CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "PREFERENCE SYSTEM CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "PREFERENCE DEVICE CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "PREFERENCE DISPLAY CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "PREFERENCE USER CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "PREFERENCE LOG CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "PREFERENCE ERECORD CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "CUSTOM LAYOUT ADD"),
    QT_TRANSLATE_NOOP("UserLog", "CUSTOM LAYOUT DELETE"),
    QT_TRANSLATE_NOOP("UserLog", "CUSTOM LAYOUT MODIFY"),
    QT_TRANSLATE_NOOP("UserLog", "LAYOUT CHANGED"),
    QT_TRANSLATE_NOOP("UserLog", "FAVORITE ADD"),
    QT_TRANSLATE_NOOP("UserLog", "FAVORITE DELETE"),
    QT_TRANSLATE_NOOP("UserLog", "FAVORITE MODIFY"),
    QT_TRANSLATE_NOOP("UserLog", "FAVORITE APPLY"),
    QT_TRANSLATE_NOOP("UserLog", "SMART DISCOVERY START"),
    QT_TRANSLATE_NOOP("UserLog", "SMART DISCOVERY STOP"),
};

const char *const kDeviceLogTexts[] = {
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE CONNECT"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE CONNECT FAILED"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE DISCONNECT"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE LOGIN"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE LOGIN FAILED"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE EXPORT SUCCESS"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE EXPORT FAILED"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE PLAYBACK CONTROL"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE EMERGENCY RECORD START"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE EMERGENCY RECORD STOP"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE FIRMWARE UPGRADE START"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE FIRMWARE UPGRADE SUCCESS"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE FIRMWARE UPGRADE REFUSED"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE FIRMWARE UPGRADE FAILED"),
    QT_TRANSLATE_NOOP("DeviceLog", "DEVICE FIRMWARE UPGRADE STOP"),
};

template<size_t N>
const char *TextAt(const char *const (&texts)[N], int kind)
{
    return kind >= 0 && size_t(kind) < N ? texts[kind] : nullptr;
}

// dt is stored as whole seconds since 1970 UTC in an unsigned 32-bit count. A moment outside that
// range is clamped to its nearest end: wrapped round, a search from 1969 would start in 2106.
uint Seconds(const QDateTime &moment)
{
    if (!moment.isValid())
        return 0u;
    const qint64 seconds = moment.toSecsSinceEpoch();
    if (seconds < 0)
        return 0u;
    if (seconds > qint64(std::numeric_limits<uint>::max()))
        return std::numeric_limits<uint>::max();
    return uint(seconds);
}

} // namespace

QActiveLogDatabase *QActiveLogDatabase::GetInstance()
{
    QActiveLogDatabase *instance = pActiveLogDatabase.load(std::memory_order_acquire);
    if (instance)
        return instance;
    QMutexLocker locker(&initActiveLogDatabaseMutex);
    instance = pActiveLogDatabase.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new QActiveLogDatabase();
        instance->start(QThread::InheritPriority);
        pActiveLogDatabase.store(instance, std::memory_order_release);
        // A writer still running when the process exits meets the SQL driver's statics being torn
        // down; whoever did not release it first, the application's end does.
        if (QCoreApplication::instance())
            qAddPostRoutine(&QActiveLogDatabase::ReleaseInstance);
    }
    return instance;
}

void QActiveLogDatabase::ReleaseInstance()
{
    QMutexLocker locker(&initActiveLogDatabaseMutex);
    delete pActiveLogDatabase.exchange(nullptr);
}

QActiveLogDatabase::QActiveLogDatabase(QObject *parent, const QString &libraryFileName)
    : QThread(parent)
    , m_binding(kConnectionName, libraryFileName, CLedgerixBinding::LoadLogging::Silent)
{
    setObjectName(QStringLiteral("ActiveLogWriter"));
}

QActiveLogDatabase::~QActiveLogDatabase()
{
    stop();
    wait();
    // m_binding closes the connection after the writer is gone.
}

bool QActiveLogDatabase::initLedgerix(const QString &dbName, const QString &driverName, const QString &hostName,
                                      const QString &hostPort, const QString &accountName, const QString &accountPass)
{
    if (!m_binding.hasManager())
        return false;
    return m_binding.open(dbName, driverName, hostName, hostPort, accountName, accountPass);
}

void QActiveLogDatabase::createTable()
{
    if (!m_binding.hasManager() || !m_binding.isOpen())
        return;
    if (selectAllTableName().contains(QStringLiteral("tlb_log")))
        return;
    m_binding.executeDirect(
        QStringLiteral("CREATE TABLE tlb_log ( seq INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, dt INT, category TEXT, "
                       "user TEXT, device_idx INT, device_name TEXT,log INT, etc TEXT);"));
    m_binding.executeDirect(QStringLiteral("CREATE INDEX idx_log_dt ON tlb_log (dt);"));
    m_binding.executeDirect(QStringLiteral("CREATE INDEX idx_log_category_dt ON tlb_log (category, dt);"));
}

QStringList QActiveLogDatabase::selectAllTableName()
{
    return m_binding.selectAllTableName();
}

void QActiveLogDatabase::enqueue(tagActiveLogStruct entry)
{
    QMutexLocker locker(&mutexLogList);
    m_logList.push_back(std::move(entry));
    ++m_logCount;
    dropBeyondCap();
}

void QActiveLogDatabase::dropBeyondCap()
{
    if (m_logCount <= kMaxPending)
        return;
    while (m_logCount > kMaxPending) {
        m_logList.pop_front();
        --m_logCount;
    }
    if (!m_overflowReported) {
        m_overflowReported = true;
        qCWarning(lcActiveLog) << "Activity log: more than" << kMaxPending
                               << "entries wait to be written; dropping the oldest";
    }
}

void QActiveLogDatabase::addSystemLog(_SystemLogType kind, QString etc)
{
    tagActiveLogStruct entry;
    entry.dt = QDateTime::currentDateTime();
    entry.category = CATEGORY_SYSTEM;
    entry.log = kind;
    entry.etc = std::move(etc);
    enqueue(std::move(entry));
}

void QActiveLogDatabase::addUserLog(_UserLogType kind, QString user, QString target, QString etc)
{
    tagActiveLogStruct entry;
    entry.dt = QDateTime::currentDateTime();
    entry.category = CATEGORY_USER;
    entry.log = kind;
    entry.user = std::move(user);
    entry.device_name = std::move(target);
    entry.etc = std::move(etc);
    enqueue(std::move(entry));
}

void QActiveLogDatabase::addDeviceLog(_DeviceLogType kind, QString deviceName, QString user, QString etc)
{
    tagActiveLogStruct entry;
    entry.dt = QDateTime::currentDateTime();
    entry.category = CATEGORY_DEVICE;
    entry.log = kind;
    entry.device_name = std::move(deviceName);
    entry.user = std::move(user);
    entry.etc = std::move(etc);
    enqueue(std::move(entry));
}

void QActiveLogDatabase::addLog(tagActiveLogStruct &entry)
{
    entry.dt = QDateTime::currentDateTime();
    enqueue(entry);
}

namespace {

void BindEntry(QSqlQuery &query, const tagActiveLogStruct &entry)
{
    query.bindValue(QStringLiteral(":dt"), Seconds(entry.dt));
    query.bindValue(QStringLiteral(":category"), entry.category);
    query.bindValue(QStringLiteral(":user"), entry.user);
    query.bindValue(QStringLiteral(":device_idx"), entry.device_idx);
    query.bindValue(QStringLiteral(":device_name"), entry.device_name);
    query.bindValue(QStringLiteral(":log"), entry.log);
    query.bindValue(QStringLiteral(":etc"), entry.etc);
}

} // namespace

bool QActiveLogDatabase::insertActiveLog(const tagActiveLogStruct &entry)
{
    return m_binding.guardedWrite(kInsert, [&entry](QSqlQuery &query) { BindEntry(query, entry); });
}

bool QActiveLogDatabase::writeBatch(const std::list<tagActiveLogStruct> &batch)
{
    CTransactionScope transaction(m_binding);
    if (!transaction.isActive())
        return false;
    {
        // One prepared statement for the whole batch; it is gone before the commit.
        QSharedPointer<ILedgerixConnection> connection = m_binding.connection();
        QSqlQuery query(connection->GetDatabase());
        if (!m_binding.manager()->PrepareQuery(query, kInsert))
            return false;
        for (const tagActiveLogStruct &entry : batch) {
            BindEntry(query, entry);
            if (!m_binding.manager()->ExecQuery(query))
                return false;
        }
        query.finish();
        query.clear();
    }
    return transaction.commit();
}

void QActiveLogDatabase::stop()
{
    QMutexLocker locker(&m_stopMutex);
    m_stop = true;
    m_stopWake.wakeAll();
}

void QActiveLogDatabase::idleSleep()
{
    // A pass about every half second; stop() ends the wait at once. Looking for the stop every
    // 10 ms woke the writer a hundred times a second for nothing.
    QMutexLocker locker(&m_stopMutex);
    QDeadlineTimer deadline(kIdlePassMs);
    while (!m_stop && !m_wakeAsked) {
        if (!m_stopWake.wait(&m_stopMutex, deadline))
            break;
    }
    m_wakeAsked = false;
}

void QActiveLogDatabase::retryPause()
{
    // A waiter's wake leaves this pause alone: ended early, a batch used its tries within
    // milliseconds, and a database busy for a moment lost it.
    QMutexLocker locker(&m_stopMutex);
    QDeadlineTimer deadline(kIdlePassMs);
    while (!m_stop) {
        if (!m_stopWake.wait(&m_stopMutex, deadline))
            break;
    }
}

void QActiveLogDatabase::settleBatch()
{
    QMutexLocker locker(&mutexLogList);
    m_holdingBatch = false;
    m_settledBatch = m_takenBatches;
    m_batchSettled.wakeAll();
}

void QActiveLogDatabase::run()
{
    while (!m_stop) {
        m_writing = false;
        const QDateTime now = QDateTime::currentDateTime();

        // The retention check runs once per calendar day, and at once after SetDeletePeriod; it
        // waits for the database to be open so that a period set before opening is not lost.
        bool checkRetention = false;
        int period = -1;
        if (m_binding.isOpen()) {
            QMutexLocker locker(&m_mutex);
            if (m_lastDateCheck.date() != now.date()) {
                m_lastDateCheck = now;
                period = m_deletePeriod;
                checkRetention = true;
            }
        }
        if (checkRetention && period != -1)
            DeleteLogPeriod(now.addMonths(-period));

        // Never wait for producers: when they hold the lock this pass ends and the next begins.
        if (!mutexLogList.tryLock()) {
            QThread::yieldCurrentThread();
            continue;
        }
        if (m_logList.empty() || !m_binding.isOpen()) {
            mutexLogList.unlock();
            idleSleep();
            continue;
        }
        m_writing = true;
        std::list<tagActiveLogStruct> batch;
        batch.splice(batch.end(), m_logList);
        m_logCount = 0;
        m_overflowReported = false;
        ++m_takenBatches;
        m_holdingBatch = true;
        mutexLogList.unlock();

        if (writeBatch(batch)) {
            m_failedAttempts = 0;
            ++m_writtenBatches; // before the waiters wake: a waiter that returns sees it
            settleBatch();
            continue;
        }
        if (++m_failedAttempts >= kMaxBatchAttempts) {
            qCWarning(lcActiveLog).noquote() << "Activity log: dropping" << batch.size() << "entries after"
                                             << m_failedAttempts << "failed writes:" << m_binding.lastError();
            m_failedAttempts = 0;
            settleBatch();
        } else {
            // Back at the head of the queue, ahead of what was queued meanwhile, to keep the order;
            // the cap holds for the two together, and the batch is the older part.
            QMutexLocker locker(&mutexLogList);
            m_holdingBatch = false;
            m_logCount += int(batch.size());
            m_logList.splice(m_logList.begin(), batch);
            dropBeyondCap();
        }
        retryPause();
    }
    m_writing = false; // a stop after a written batch ends the loop before the next pass says so
    {
        QMutexLocker locker(&mutexLogList);
        m_batchSettled.wakeAll(); // a waiter sees the stop
    }
    qCDebug(lcActiveLog) << "Log Thread stop";
}

void QActiveLogDatabase::waitForAllLogWrite(int ms)
{
    bool queued = false;
    quint64 last = 0; // the batch that holds the last entry queued so far
    {
        QMutexLocker locker(&mutexLogList);
        queued = m_logCount > 0;
        if (!queued && !m_holdingBatch)
            return;
        last = queued ? m_takenBatches + 1 : m_takenBatches;
    }
    // Nothing will drain the queue without a running writer and an open database.
    if (queued && (!isRunning() || !m_binding.isOpen()))
        return;
    if (ms >= 0) {
        QThread::msleep(ulong(ms));
        return;
    }
    // Once: the writer need not finish its idle half second, and it keeps the pause between the
    // tries of a failing batch. Woken every millisecond, it spent a batch's three tries at once.
    {
        QMutexLocker locker(&m_stopMutex);
        m_wakeAsked = true;
        m_stopWake.wakeAll();
    }
    // Bounded: the entries queued after the call are not waited for, and a writer that keeps
    // failing does not hold the caller (the GUI thread) for good.
    QDeadlineTimer deadline(kMaxFlushWaitMs);
    QMutexLocker locker(&mutexLogList);
    while (m_settledBatch < last && !m_stop) {
        if (!m_batchSettled.wait(&mutexLogList, deadline)) {
            qCWarning(lcActiveLog) << "Activity log: entries still unwritten after" << kMaxFlushWaitMs << "ms";
            return;
        }
    }
}

int QActiveLogDatabase::pendingCount() const
{
    QMutexLocker locker(&mutexLogList);
    return m_logCount;
}

bool QActiveLogDatabase::DeleteLogPeriod(QDateTime before)
{
    return m_binding.guardedWrite(QStringLiteral("DELETE FROM tlb_log WHERE dt< :date"), [&before](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":date"), Seconds(before));
    });
}

void QActiveLogDatabase::SetDeletePeriod(int months)
{
    QMutexLocker locker(&m_mutex);
    m_lastDateCheck = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    m_deletePeriod = months;
}

int QActiveLogDatabase::GetDeletePeriod()
{
    QMutexLocker locker(&m_mutex);
    return m_deletePeriod;
}

bool QActiveLogDatabase::searchLog(const QString &sql, const CLedgerixBinding::Binder &bind,
                                   std::list<tagActiveLogStruct> &out)
{
    out.clear();
    std::list<tagActiveLogStruct> rows;
    const bool ok = m_binding.read(sql, bind, [this, &rows](QSqlQuery &query) {
        tagActiveLogStruct entry;
        entry.seq = m_binding.value(query, QStringLiteral("seq")).toInt();
        entry.dt = QDateTime::fromSecsSinceEpoch(m_binding.value(query, QStringLiteral("dt")).toUInt());
        entry.category = m_binding.value(query, QStringLiteral("category")).toInt();
        entry.user = m_binding.value(query, QStringLiteral("user")).toString();
        entry.device_idx = m_binding.value(query, QStringLiteral("device_idx")).toInt();
        entry.device_name = m_binding.value(query, QStringLiteral("device_name")).toString();
        entry.log = m_binding.value(query, QStringLiteral("log")).toInt();
        entry.etc = m_binding.value(query, QStringLiteral("etc")).toString();
        rows.push_back(std::move(entry));
    });
    if (ok)
        out.swap(rows);
    return ok;
}

bool QActiveLogDatabase::selectLog(QDateTime start, QDateTime end, ActiveLogCategory category, int limit,
                                   std::list<tagActiveLogStruct> &out)
{
    return searchLog(
        QStringLiteral("SELECT * FROM tlb_log WHERE dt >= :starttime AND dt <= :endtime AND category = "
                       ":category LIMIT :limited"),
        [&](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":starttime"), Seconds(start));
            query.bindValue(QStringLiteral(":endtime"), Seconds(end));
            query.bindValue(QStringLiteral(":category"), int(category));
            query.bindValue(QStringLiteral(":limited"), limit);
        },
        out);
}

bool QActiveLogDatabase::selectLog(QDateTime start, QDateTime end, ActiveLogCategory category, std::list<int> kinds,
                                   int limit, std::list<tagActiveLogStruct> &out)
{
    // Newest first: the log panel caps the rows, and a cap without an order could drop the newest.
    // Only numbers enter this text.
    QString kindsClause;
    if (!kinds.empty()) {
        QStringList numbers;
        for (int kind : kinds)
            numbers << QString::number(kind);
        kindsClause = QStringLiteral(" AND (log in(") + numbers.join(QLatin1Char(',')) + QStringLiteral("))");
    }
    const QString sql = QStringLiteral("SELECT * FROM tlb_log WHERE dt >= %1 AND dt <= %2 AND category = %3 %4 "
                                       "ORDER BY dt DESC, seq DESC LIMIT %5")
                            .arg(QString::number(Seconds(start)), QString::number(Seconds(end)),
                                 QString::number(int(category)), kindsClause, QString::number(limit));
    return searchLog(sql, nullptr, out);
}

QString QActiveLogDatabase::GetTranslate(int unused, const char *text)
{
    Q_UNUSED(unused)
    return QCoreApplication::translate("SystemLog", text);
}

const char *QActiveLogDatabase::LogKindText(ActiveLogCategory category, int kind)
{
    switch (category) {
    case CATEGORY_SYSTEM:
        return TextAt(kSystemLogTexts, kind);
    case CATEGORY_USER:
        return TextAt(kUserLogTexts, kind);
    case CATEGORY_DEVICE:
        return TextAt(kDeviceLogTexts, kind);
    }
    return nullptr;
}

const char *QActiveLogDatabase::LogKindContext(ActiveLogCategory category)
{
    switch (category) {
    case CATEGORY_SYSTEM:
        return "SystemLog";
    case CATEGORY_USER:
        return "UserLog";
    case CATEGORY_DEVICE:
        return "DeviceLog";
    }
    return nullptr;
}

} // namespace Database
