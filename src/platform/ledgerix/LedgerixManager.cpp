#include "LedgerixManager.h"
#include "LedgerixLog.h"

#include "SqliteFileCheck.h"

#include <QAtomicInteger>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <QVector>

Q_LOGGING_CATEGORY(lcLedgerix, "ruridure.ledgerix", QtInfoMsg)

namespace Ledgerix {

namespace {

const QString kSqliteDriver = QStringLiteral("QSQLITE");
// Other connections of the same file (the activity log's writer and its searches) wait this long
// for a lock instead of failing at once.
const QString kSqliteOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
// A server that accepts and then stays silent would otherwise hold the caller for ever: in the
// connect (the client waits for the server's greeting) and in every read and write after it.
const QString kMySqlOptions = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                             "MYSQL_OPT_WRITE_TIMEOUT=%2")
                                  .arg(Ledgerix::kConnectTimeoutSeconds)
                                  .arg(Ledgerix::kReadTimeoutSeconds);

QAtomicInteger<quint64> g_managerSerial;

void DropQtConnection(const QString &qtName)
{
    if (qtName.isEmpty() || !QSqlDatabase::contains(qtName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(qtName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(qtName);
}

// The rest of this block runs with state.lock held, unless it says otherwise.

bool ThreadHasConnections(const CManagerState &state, QThread *thread)
{
    if (state.retired.contains(thread))
        return true;
    for (const CManagerState::Entry &entry : state.entries) {
        if (entry.ownerThread == thread || entry.threadNames.contains(thread))
            return true;
    }
    return false;
}

// The hook, taken out to be disconnected after the lock is released: it holds the state.
QMetaObject::Connection TakeIdleHook(CManagerState &state, QThread *thread)
{
    if (ThreadHasConnections(state, thread))
        return QMetaObject::Connection();
    return state.threadHooks.take(thread);
}

// Runs on the finishing thread, without the lock: drops what that thread still has.
void OnThreadFinished(const QSharedPointer<CManagerState> &state, QThread *thread)
{
    QStringList names;
    QMetaObject::Connection hook;
    {
        QMutexLocker locker(&state->lock);
        names = state->retired.take(thread);
        for (CManagerState::Entry &entry : state->entries) {
            const QString name = entry.threadNames.take(thread);
            if (!name.isEmpty())
                names << name;
        }
        hook = state->threadHooks.take(thread);
    }
    QObject::disconnect(hook);
    for (const QString &name : qAsConst(names))
        DropQtConnection(name);
}

// Qt's connections die with their thread; the hook runs on that thread as it finishes. It keeps
// the state, so that connections retired after the manager is gone are still dropped.
void EnsureThreadHook(const QSharedPointer<CManagerState> &state, QThread *thread)
{
    if (state->threadHooks.value(thread))
        return;
    state->threadHooks.insert(
        thread, QObject::connect(thread, &QThread::finished, [state, thread]() { OnThreadFinished(state, thread); }));
}

// Without the lock, on the thread itself: drops its retired connections that no handle uses.
void DropRetiredConnections(const QSharedPointer<CManagerState> &state, QThread *thread)
{
    QStringList names;
    QMetaObject::Connection hook;
    {
        QMutexLocker locker(&state->lock);
        auto it = state->retired.find(thread);
        if (it == state->retired.end())
            return;
        for (int i = it->size() - 1; i >= 0; --i) {
            if (state->handles.value(it->at(i)) == 0)
                names << it->takeAt(i);
        }
        if (it->isEmpty()) {
            state->retired.erase(it);
            hook = TakeIdleHook(*state, thread);
        }
    }
    QObject::disconnect(hook);
    for (const QString &name : qAsConst(names))
        DropQtConnection(name);
}

class CLedgerixConnection final : public ILedgerixConnection
{
public:
    CLedgerixConnection(QSharedPointer<CManagerState> state, QString connectionName, QString qtName)
        : m_state(std::move(state))
        , m_connectionName(std::move(connectionName))
        , m_qtName(std::move(qtName))
        , m_thread(QThread::currentThread())
    {
        if (m_qtName.isEmpty())
            return;
        QMutexLocker locker(&m_state->lock);
        ++m_state->handles[m_qtName];
    }

    ~CLedgerixConnection() override
    {
        if (m_qtName.isEmpty())
            return;
        bool last = false;
        {
            QMutexLocker locker(&m_state->lock);
            auto it = m_state->handles.find(m_qtName);
            if (it != m_state->handles.end() && --it.value() <= 0) {
                m_state->handles.erase(it);
                last = true;
            }
        }
        // A connection closed while this handle used it can go now.
        if (last && QThread::currentThread() == m_thread)
            DropRetiredConnections(m_state, m_thread);
    }

    QSqlDatabase GetDatabase() override
    {
        if (m_qtName.isEmpty())
            return QSqlDatabase();
        return QSqlDatabase::database(m_qtName, false);
    }

    QString GetConnectionName() const override { return m_connectionName; }

private:
    QSharedPointer<CManagerState> m_state;
    QString m_connectionName;
    QString m_qtName; // empty: the name was not open, and every statement on it fails
    QThread *m_thread;
};

// Checks what the driver cannot tell at open time: that the file is an SQLite database and that
// it can be written. Neither check changes the file.
QString VerifySqlite(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return QStringLiteral("not an SQLite database: %1").arg(query.lastError().text());
    query.finish();
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return QStringLiteral("cannot be written: %1").arg(query.lastError().text());
    query.exec(QStringLiteral("ROLLBACK"));
    // Backups copy the database file by bytes, which is only complete with the rollback journal:
    // a write-ahead log would hold committed pages outside the file.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !query.next()
        || query.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("cannot use the rollback journal: %1").arg(query.lastError().text());
    query.finish();
    return QString();
}

} // namespace

CLedgerixManager::CLedgerixManager()
    : m_state(QSharedPointer<CManagerState>::create())
{
    m_state->prefix = QStringLiteral("ledgerix-%1").arg(++g_managerSerial);
}

CLedgerixManager::~CLedgerixManager()
{
    QStringList names;
    {
        QMutexLocker locker(&m_state->lock);
        names = m_state->entries.keys();
    }
    for (const QString &name : qAsConst(names))
        CloseDatabase(name);
}

bool CLedgerixManager::OpenDatabase(const QString &connectionName, const QString &dbName, const QString &driverName,
                                    const QString &hostName, const QString &hostPort, const QString &accountName,
                                    const QString &accountPass)
{
    CloseDatabase(connectionName);

    auto fail = [&](const QString &error) {
        qCWarning(lcLedgerix).noquote() << "cannot open" << connectionName << ":" << error;
        QMutexLocker locker(&m_state->lock);
        CManagerState::Entry &entry = m_state->entries[connectionName];
        entry.open = false;
        entry.lastError = error;
        return false;
    };

    if (!QSqlDatabase::isDriverAvailable(driverName))
        return fail(QStringLiteral("the Qt SQL driver \"%1\" is not available").arg(driverName));

    const bool sqlite = driverName == kSqliteDriver;
    CSqliteFileCheck fileCheck;
    if (sqlite) {
        fileCheck = CSqliteFileCheck::Inspect(dbName);
        if (!fileCheck.ok)
            return fail(fileCheck.error);
    }

    QString qtName;
    {
        QMutexLocker locker(&m_state->lock);
        qtName = QStringLiteral("%1/%2/%3").arg(m_state->prefix, connectionName).arg(++m_state->serial);
    }
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driverName, qtName);
        db.setDatabaseName(dbName);
        db.setHostName(hostName);
        if (!hostPort.isEmpty())
            db.setPort(hostPort.toInt());
        db.setUserName(accountName);
        db.setPassword(accountPass);
        if (sqlite)
            db.setConnectOptions(kSqliteOptions);
        else if (driverName == QLatin1String("QMYSQL") || driverName == QLatin1String("QMARIADB"))
            db.setConnectOptions(kMySqlOptions);
        if (!db.open()) {
            error = db.lastError().text();
        } else if (sqlite) {
            error = VerifySqlite(db);
            // A file made here gets its header at once, so it is never left behind empty (which a
            // later open would refuse).
            if (error.isEmpty() && !fileCheck.existed) {
                QSqlQuery init(db);
                if (!init.exec(QStringLiteral("PRAGMA user_version = 0")))
                    error = init.lastError().text();
            }
        }
    }
    if (!error.isEmpty()) {
        DropQtConnection(qtName);
        return fail(error);
    }

    QMutexLocker locker(&m_state->lock);
    CManagerState::Entry &entry = m_state->entries[connectionName];
    entry = CManagerState::Entry();
    entry.driverName = driverName;
    entry.qtName = qtName;
    entry.ownerThread = QThread::currentThread();
    entry.open = true;
    EnsureThreadHook(m_state, entry.ownerThread);
    return true;
}

bool CLedgerixManager::IsOpen(const QString &connectionName) const
{
    QMutexLocker locker(&m_state->lock);
    auto it = m_state->entries.constFind(connectionName);
    return it != m_state->entries.constEnd() && it->open;
}

QString CLedgerixManager::GetLastError(const QString &connectionName) const
{
    QMutexLocker locker(&m_state->lock);
    auto it = m_state->entries.constFind(connectionName);
    if (it == m_state->entries.constEnd())
        return QStringLiteral("%1 has not been opened").arg(connectionName);
    return it->lastError;
}

void CLedgerixManager::setLastError(const QString &connectionName, const QString &error)
{
    QMutexLocker locker(&m_state->lock);
    auto it = m_state->entries.find(connectionName);
    if (it != m_state->entries.end())
        it->lastError = error;
}

void CLedgerixManager::CloseDatabase(const QString &connectionName)
{
    QThread *const current = QThread::currentThread();
    QStringList dropHere;
    QStringList orphaned;
    QMetaObject::Connection idleHook;
    {
        QMutexLocker locker(&m_state->lock);
        auto it = m_state->entries.find(connectionName);
        if (it == m_state->entries.end())
            return;
        const CManagerState::Entry entry = it.value();
        m_state->entries.erase(it);

        QList<QPair<QThread *, QString>> connections;
        if (!entry.qtName.isEmpty())
            connections.append({entry.ownerThread, entry.qtName});
        for (auto named = entry.threadNames.cbegin(); named != entry.threadNames.cend(); ++named)
            connections.append({named.key(), named.value()});
        for (const auto &connection : qAsConst(connections)) {
            QThread *const thread = connection.first;
            if (thread == current) {
                dropHere << connection.second;
            } else if (m_state->threadHooks.value(thread) && !thread->isFinished()) {
                // Another thread may be in the middle of a statement on it; that thread drops it.
                m_state->retired[thread] << connection.second;
            } else {
                orphaned << connection.second;
            }
        }
        idleHook = TakeIdleHook(*m_state, current);
    }
    QObject::disconnect(idleHook);
    for (const QString &qtName : qAsConst(dropHere))
        DropQtConnection(qtName);
    // Their thread is gone, so no one else can remove them; the registry entry is all that is left.
    for (const QString &qtName : qAsConst(orphaned))
        QSqlDatabase::removeDatabase(qtName);
}

QString CLedgerixManager::threadConnectionName(const QString &connectionName)
{
    QThread *thread = QThread::currentThread();
    DropRetiredConnections(m_state, thread);
    QMutexLocker locker(&m_state->lock);
    auto it = m_state->entries.find(connectionName);
    if (it == m_state->entries.end() || !it->open)
        return QString();
    CManagerState::Entry &entry = it.value();
    if (thread == entry.ownerThread)
        return entry.qtName;
    const QString known = entry.threadNames.value(thread);
    if (!known.isEmpty())
        return known;

    const QString qtName = QStringLiteral("%1@%2").arg(entry.qtName).arg(++m_state->serial);
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(entry.qtName, qtName);
        if (!db.open()) {
            entry.lastError = db.lastError().text();
            qCWarning(lcLedgerix).noquote()
                << "cannot open" << connectionName << "on another thread:" << entry.lastError;
            locker.unlock();
            DropQtConnection(qtName);
            return QString();
        }
    }
    entry.threadNames.insert(thread, qtName);
    EnsureThreadHook(m_state, thread);
    return qtName;
}

QSharedPointer<ILedgerixConnection> CLedgerixManager::GetConnection(const QString &connectionName, int reserved)
{
    Q_UNUSED(reserved)
    const QString qtName = threadConnectionName(connectionName);
    return QSharedPointer<CLedgerixConnection>::create(m_state, connectionName, qtName);
}

namespace {

// Column positions of the statements a thread is reading. QSqlQuery::record() builds a fresh record
// with every value of the row, so a lookup by name per column made a wide row cost its width
// squared; the record is taken once per statement and each name is looked up in it once.
//
// An entry belongs to one query object and one statement: preparing or executing through the
// manager forgets it, and a query whose result or statement text changed behind the manager's back
// is taken afresh. Statements through ExecuteDirect may change the schema, so they forget all.
class CColumnCache
{
public:
    int indexOf(const QSqlQuery &query, const QString &columnName)
    {
        Entry &entry = entryFor(query);
        const auto known = entry.positions.constFind(columnName);
        if (known != entry.positions.cend())
            return *known;
        const int column = entry.record.indexOf(columnName);
        entry.positions.insert(columnName, column);
        return column;
    }

    void forget(const QSqlQuery &query)
    {
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).query == &query) {
                m_entries.remove(i);
                return;
            }
        }
    }

    void forgetAll() { m_entries.clear(); }

private:
    // Few queries are read at the same time on one thread; the oldest entry makes room.
    static constexpr int kMaxEntries = 8;

    struct Entry
    {
        const QSqlQuery *query = nullptr;
        const QSqlResult *result = nullptr;
        QString statement;
        QSqlRecord record;
        QHash<QString, int> positions;
    };

    Entry &entryFor(const QSqlQuery &query)
    {
        const QSqlResult *result = query.result();
        const QString statement = query.lastQuery();
        for (int i = 0; i < m_entries.size(); ++i) {
            Entry &entry = m_entries[i];
            if (entry.query != &query)
                continue;
            if (entry.result == result && entry.statement == statement)
                return entry;
            m_entries.remove(i);
            break;
        }
        if (m_entries.size() >= kMaxEntries)
            m_entries.removeFirst();
        Entry entry;
        entry.query = &query;
        entry.result = result;
        entry.statement = statement;
        entry.record = query.record();
        entry.record.clearValues();
        m_entries.append(std::move(entry));
        return m_entries.last();
    }

    QVector<Entry> m_entries;
};

CColumnCache &ThreadColumnCache()
{
    thread_local CColumnCache cache;
    return cache;
}

} // namespace

QVariant CLedgerixManager::GetValue(QSqlQuery &query, const QString &columnName, const QVariant &defaultValue)
{
    // Without a current row there is nothing to read, whatever the columns.
    if (!query.isValid())
        return defaultValue;
    const int column = ThreadColumnCache().indexOf(query, columnName);
    if (column < 0)
        return defaultValue;
    return query.value(column);
}

bool CLedgerixManager::ExecuteDirect(const QString &connectionName, const QString &sql)
{
    const QString qtName = threadConnectionName(connectionName);
    if (qtName.isEmpty()) {
        setLastError(connectionName, QStringLiteral("%1 is not open").arg(connectionName));
        return false;
    }
    ThreadColumnCache().forgetAll();
    QSqlQuery query(QSqlDatabase::database(qtName, false));
    if (!query.exec(sql)) {
        const QString error = query.lastError().text();
        qCDebug(lcLedgerix).noquote() << connectionName << "statement failed:" << error << "in" << sql;
        setLastError(connectionName, error);
        return false;
    }
    return true;
}

namespace {

// A query on a connection that is not open fails here, before Qt warns about it.
bool HasOpenDriver(const QSqlQuery &query)
{
    return query.driver() && query.driver()->isOpen();
}

} // namespace

bool CLedgerixManager::ExecQuery(QSqlQuery &query)
{
    ThreadColumnCache().forget(query);
    if (!HasOpenDriver(query))
        return false;
    if (!query.exec()) {
        qCDebug(lcLedgerix).noquote() << "statement failed:" << query.lastError().text() << "in" << query.lastQuery();
        return false;
    }
    return true;
}

bool CLedgerixManager::PrepareQuery(QSqlQuery &query, const QString &sql)
{
    ThreadColumnCache().forget(query);
    if (!HasOpenDriver(query))
        return false;
    if (!query.prepare(sql)) {
        qCDebug(lcLedgerix).noquote() << "cannot prepare:" << query.lastError().text() << "in" << sql;
        return false;
    }
    return true;
}

} // namespace Ledgerix
