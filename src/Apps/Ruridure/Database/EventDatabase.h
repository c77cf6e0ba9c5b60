#pragma once

#include "LedgerixBinding.h"

#include <QMutex>
#include <QObject>

#include <atomic>

namespace Database {

// The event database ("EventDatabase.db3", connection "EventDatabase"), a separate file beside the
// configuration database holding one table, tbl_eventlog. It is opened and its table made sure of
// at start-up; the table keeps device event notices (time, kind, device key, value, text,
// channel and the keys of the policies that handled it).
class QEventDatabase : public QObject
{
    Q_OBJECT

public:
    static const QString kConnectionName; // "EventDatabase"
    static const QString kFileName; // "EventDatabase.db3"
    static const QString kTableName; // "tbl_eventlog"
    static const QString kCreateText;

    static QEventDatabase *GetInstance();
    static void ReleaseInstance();

    explicit QEventDatabase(QObject *parent = nullptr,
                            const QString &libraryFileName = CLedgerixBinding::kDefaultLibraryFileName);
    ~QEventDatabase() override;

    // False without a manager, and then the driver name is kept unchanged.
    bool initLedgerix(const QString &dbName, const QString &driverName, const QString &hostName,
                      const QString &hostPort, const QString &accountName, const QString &accountPass);
    // Creates tbl_eventlog when the file has no table of that name.
    void createTable();
    QStringList selectAllTableName();
    QString driverName() const { return m_binding.driverName(); }

private:
    CLedgerixBinding m_binding;

    static std::atomic<QEventDatabase *> pEventDatabase;
    static QMutex initEventDatabaseMutex;
};

} // namespace Database
