#include "VortaDatabase.h"

#include <QLoggingCategory>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcVorta, "ruridure.database.vorta", QtInfoMsg)

namespace Database {

namespace {

const QString kDateTimeForm = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

// The gate database's DATETIME arrives through Qt as local time; the fields are the parking
// system's wall clock and are kept as they stand, relabelled UTC as every play time is.
QDateTime WallClock(const QDateTime &value)
{
    if (!value.isValid())
        return value;
    return QDateTime(value.date(), value.time(), Qt::UTC);
}

} // namespace

const QString QVortaDatabase::kConnectionName = QStringLiteral("PMS");
QVortaDatabase *QVortaDatabase::pVortaDatabase = nullptr;
QMutex QVortaDatabase::initVortaDatabaseMutex;

QVortaDatabase *QVortaDatabase::GetInstance()
{
    if (!pVortaDatabase) {
        QMutexLocker locker(&initVortaDatabaseMutex);
        if (!pVortaDatabase)
            pVortaDatabase = new QVortaDatabase();
    }
    return pVortaDatabase;
}

QVortaDatabase::QVortaDatabase()
    : QVortaDatabase(CLedgerixBinding::kDefaultLibraryFileName)
{ }

QVortaDatabase::QVortaDatabase(const QString &libraryFileName)
    : m_strLibrary(libraryFileName)
    , m_binding(kConnectionName, libraryFileName, CLedgerixBinding::LoadLogging::Verbose)
{
    init();
}

QVortaDatabase::QVortaDatabase(const CSearchSource &source)
    : QVortaDatabase(source.library)
{
    SetDBInfo(source.dbName, source.driver, source.host, source.port, source.user, source.password);
    m_listEqInfo = source.gates;
    m_listEnExType = source.kinds;
}

QVortaDatabase::CSearchSource QVortaDatabase::SearchSource() const
{
    return CSearchSource {m_strLibrary, m_strDbName,   m_strDriver,  m_strHost,     m_strPort,
                          m_strUser,    m_strPassword, m_listEqInfo, m_listEnExType};
}

QVortaDatabase::~QVortaDatabase() = default; // the binding closes "PMS" and frees the manager

void QVortaDatabase::init()
{
    qRegisterMetaType<_VortaEqInfo>("VortaEqInfo");
    qRegisterMetaType<_VortaEnExType>("VortaEnExType");
    qRegisterMetaType<_VortaExEnInfo>("VortaExEnInfo");
}

void QVortaDatabase::SetDBInfo(QString dbName, QString driver, QString host, QString port, QString user,
                               QString password)
{
    m_strDbName = std::move(dbName);
    m_strDriver = std::move(driver);
    m_strHost = std::move(host);
    m_strPort = std::move(port);
    m_strUser = std::move(user);
    m_strPassword = std::move(password);
}

bool QVortaDatabase::initLedgerix()
{
    if (!m_binding.hasManager())
        return false;
    const QString dbName = m_strDbName.isEmpty() ? kConnectionName : m_strDbName;
    const bool ok = m_binding.open(dbName, m_strDriver, m_strHost, m_strPort, m_strUser, m_strPassword);
    if (!ok)
        qCDebug(lcVorta) << "gate database" << m_strHost << m_strPort << "not opened:" << m_binding.lastError();
    return ok;
}

bool QVortaDatabase::CloseLedgerix()
{
    if (!m_binding.hasManager())
        return false;
    m_binding.close();
    return true;
}

bool QVortaDatabase::selectTblEnExType()
{
    m_listEnExType.clear();
    QList<_VortaEnExType> kinds;
    const bool ok
        = m_binding.read(QStringLiteral("SELECT * FROM enextype WHERE 1 = 1;"), nullptr, [&](QSqlQuery &query) {
              _VortaEnExType kind;
              kind.Name = m_binding.value(query, QStringLiteral("Name")).toString();
              kind.ID = m_binding.value(query, QStringLiteral("ID")).toInt();
              qCDebug(lcVorta) << kind.ID << kind.Name;
              kinds.append(kind);
          });
    if (!ok) {
        qCDebug(lcVorta) << "passage kinds not read:" << m_binding.lastError();
        return false;
    }
    qCDebug(lcVorta) << "VORTA ENEXTYPE ****";
    m_listEnExType = kinds;
    return true;
}

bool QVortaDatabase::selectTblEqInfo()
{
    const QList<_VortaEqInfo> previous = m_listEqInfo;
    m_listEqInfo.clear();
    QList<_VortaEqInfo> gates;
    const bool ok
        = m_binding.read(QStringLiteral("SELECT * FROM eqinfo WHERE eqinfo.EqLocTypeID = 1 or eqinfo.EqLocTypeID = 2;"),
                         nullptr, [&](QSqlQuery &query) {
                             _VortaEqInfo gate;
                             gate.EqNo = m_binding.value(query, QStringLiteral("EqNo")).toString();
                             gate.Name = m_binding.value(query, QStringLiteral("Name")).toString();
                             gate.EqLocTypeID = m_binding.value(query, QStringLiteral("EqLocTypeID")).toInt();
                             gate.SEqTypeID = m_binding.value(query, QStringLiteral("SEqTypeID")).toInt();
                             gate.Used = m_binding.value(query, QStringLiteral("Used")).toInt();
                             // A gate still in the database keeps the recorder it was linked to.
                             for (const _VortaEqInfo &old : previous) {
                                 if (old.EqNo == gate.EqNo) {
                                     gate.strNvrName = old.strNvrName;
                                     gate.strNvrKey = old.strNvrKey;
                                     break;
                                 }
                             }
                             qCDebug(lcVorta) << gate.EqNo << gate.Name << gate.Used;
                             gates.append(gate);
                         });
    if (!ok) {
        qCDebug(lcVorta) << "gates not read:" << m_binding.lastError();
        return false;
    }
    qCDebug(lcVorta) << "VORTA EQINFO ****";
    m_listEqInfo = gates;
    return true;
}

QString VortaContainsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('%');
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    escaped += QLatin1Char('%');
    return escaped;
}

bool QVortaDatabase::selectTblEnExInfo(_VortaReqQuery query, QList<_VortaExEnInfo> &hits)
{
    hits.clear();
    QString sql = QStringLiteral("SELECT * FROM enexinfo WHERE 1 = 1");
    if (query.nFlags & _VortaReqQuery::ByCarNo)
        sql += QStringLiteral(" AND CarNo LIKE ? ESCAPE '!'");
    if (query.nFlags & _VortaReqQuery::ByKind)
        sql += QStringLiteral(" AND EnExTypeID = ?");
    if (query.nFlags & _VortaReqQuery::ByGate)
        sql += QStringLiteral(" AND EqNo = ?");
    if (query.nFlags & _VortaReqQuery::ByTime)
        sql += QStringLiteral(" AND EnExDT BETWEEN ? AND ?");
    sql += QStringLiteral(" ORDER BY EnExDT ASC;");

    const auto bind = [&](QSqlQuery &statement) {
        if (query.nFlags & _VortaReqQuery::ByCarNo)
            statement.addBindValue(VortaContainsPattern(query.strCarNo));
        if (query.nFlags & _VortaReqQuery::ByKind)
            statement.addBindValue(query.EnExType.ID);
        if (query.nFlags & _VortaReqQuery::ByGate)
            statement.addBindValue(query.EqInfo.EqNo);
        if (query.nFlags & _VortaReqQuery::ByTime) {
            statement.addBindValue(query.dtFrom.toString(kDateTimeForm));
            statement.addBindValue(query.dtTo.toString(kDateTimeForm));
        }
    };
    QList<_VortaExEnInfo> found;
    const bool ok = m_binding.read(sql, bind, [&](QSqlQuery &statement) {
        _VortaExEnInfo hit;
        const QString eqNo = m_binding.value(statement, QStringLiteral("EqNo")).toString();
        if (eqNo.isEmpty() || !GetEqInfo(eqNo, hit.EqInfo))
            return;
        const int kind = m_binding.value(statement, QStringLiteral("EnExTypeID")).toInt();
        if (kind < 0 || !GetEnExType(kind, hit.EnExType))
            return;
        hit.EnExDT = WallClock(m_binding.value(statement, QStringLiteral("EnExDT")).toDateTime());
        hit.CarNo = m_binding.value(statement, QStringLiteral("CarNo")).toString();
        qCDebug(lcVorta) << hit.EqInfo.EqNo << hit.EqInfo.Name << hit.CarNo << hit.EnExType.Name
                         << hit.EnExDT.toString(kDateTimeForm);
        found.append(hit);
    });
    if (!ok) {
        qCDebug(lcVorta) << "passages not read:" << m_binding.lastError();
        return false;
    }
    qCDebug(lcVorta) << "VORTA QUERY DATA ****";
    hits = found;
    return true;
}

bool QVortaDatabase::GetEqInfo(QString eqNo, _VortaEqInfo &out) const
{
    for (const _VortaEqInfo &gate : m_listEqInfo) {
        if (gate.EqNo == eqNo) {
            out = gate;
            return true;
        }
    }
    return false;
}

bool QVortaDatabase::GetEnExType(int id, _VortaEnExType &out) const
{
    for (const _VortaEnExType &kind : m_listEnExType) {
        if (kind.ID == id) {
            out = kind;
            return true;
        }
    }
    return false;
}

bool QVortaDatabase::SetLinkNVR(QString eqNo, QString nvrKey, QString nvrName)
{
    for (_VortaEqInfo &gate : m_listEqInfo) {
        if (gate.EqNo == eqNo) {
            gate.strNvrKey = nvrKey;
            gate.strNvrName = nvrName;
            return true;
        }
    }
    return false;
}

} // namespace Database
