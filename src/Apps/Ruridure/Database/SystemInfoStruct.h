#pragma once

#include <QSharedPointer>
#include <QString>

// The schema-version row of a database (tbl_system_infos).
struct tagSystemInfoStruct
{
    QString db_type; // "SQLITE"
    QString schema_ver; // the version as decimal digits
    QString etc_xml; // carried over unchanged whenever the row is rewritten
};

using TySpSystemInfo = QSharedPointer<tagSystemInfoStruct>;
