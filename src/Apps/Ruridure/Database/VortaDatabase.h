#pragma once

#include "Database/LedgerixBinding.h"
#include "Database/VortaStruct.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

namespace Database {

// The process-wide reader of the outside parking-gate database (read only): it keeps the
// connection settings, caches the gates and the passage kinds, links each gate to a recorder and
// answers passage searches. A connection is open only between initLedgerix() and CloseLedgerix();
// the select operations neither open nor close it. Without the database access library every
// database operation answers false.
//
// Every compared value of a search is bound; table and column names are fixed. The car number is
// searched as text: the LIKE wildcards it may hold are escaped.
//
// GUI thread only: only the creation of the singleton is guarded; the lists and settings are not.
class QVortaDatabase : public QObject
{
public:
    static const QString kConnectionName; // "PMS"
    // How long an open and a statement may wait for the server (the database library's bounds).
    static constexpr int kConnectTimeoutMs = Ledgerix::kConnectTimeoutSeconds * 1000;
    static constexpr int kReadTimeoutMs = Ledgerix::kReadTimeoutSeconds * 1000;

    static QVortaDatabase *GetInstance();

    // What a search on another thread needs of a reader: its library, its six settings (the
    // password among them; never logged) and its cached lists, copied on the reader's thread.
    struct CSearchSource
    {
        QString library;
        QString dbName;
        QString driver;
        QString host;
        QString port;
        QString user;
        QString password;
        QList<_VortaEqInfo> gates;
        QList<_VortaEnExType> kinds;
    };

    QVortaDatabase(); // binds libLedgerix by its usual file name
    explicit QVortaDatabase(const QString &libraryFileName);
    // A reader of its own (its own manager and connection "PMS") with the source's settings and
    // lists: a worker thread makes, uses and destroys it, and the process-wide reader is never
    // touched off the GUI thread.
    explicit QVortaDatabase(const CSearchSource &source);
    CSearchSource SearchSource() const;
    ~QVortaDatabase() override;

    void SetDBInfo(QString dbName, QString driver, QString host, QString port, QString user, QString password);
    void SetUsed(bool used) { m_bUsed = used; }
    bool IsUsed() const { return m_bUsed; }

    bool initLedgerix();
    bool CloseLedgerix();

    bool selectTblEnExType();
    bool selectTblEqInfo();
    bool selectTblEnExInfo(_VortaReqQuery query, QList<_VortaExEnInfo> &hits);

    bool GetEqInfo(QString eqNo, _VortaEqInfo &out) const;
    bool GetEnExType(int id, _VortaEnExType &out) const;
    QList<_VortaEqInfo> GetEqInfoList() const { return m_listEqInfo; }
    QList<_VortaEnExType> GetExEnTypeList() const { return m_listEnExType; }
    bool SetLinkNVR(QString eqNo, QString nvrKey, QString nvrName);

    void ClearVortaEqInfo() { m_listEqInfo.clear(); }
    void ClearVortaEnExType() { m_listEnExType.clear(); }
    void PushVortaInfo(_VortaEqInfo info) { m_listEqInfo.append(info); }
    void PushVortaEnExType(_VortaEnExType type) { m_listEnExType.append(type); }

    // The stored server address, port and login, for whoever shows them (never the password).
    QString host() const { return m_strHost; }
    QString port() const { return m_strPort; }
    QString user() const { return m_strUser; }

    static QVortaDatabase *pVortaDatabase;
    static QMutex initVortaDatabaseMutex;

private:
    void init(); // registers the records' meta types; the binding loads the library

    QString m_strLibrary;
    CLedgerixBinding m_binding;
    QList<_VortaEqInfo> m_listEqInfo;
    QList<_VortaEnExType> m_listEnExType;
    bool m_bUsed = false;
    QString m_strDbName;
    QString m_strDriver;
    QString m_strHost;
    QString m_strPort;
    QString m_strUser;
    QString m_strPassword; // never logged
};

// The car number as a LIKE pattern that finds it anywhere: "!", "%" and "_" are escaped with "!"
// (the statement says ESCAPE '!'), so they are searched as characters.
QString VortaContainsPattern(const QString &text);

} // namespace Database
