#pragma once

#include <QString>
#include <QUuid>

namespace Database {
namespace TableSupport {

// The identity a row gets at insertion and keeps for ever: a random UUID in Qt's braced text form.
inline QString NewUniqueKey()
{
    return QUuid::createUuid().toString();
}

// The text form of the new row's id, read inside the transaction of the INSERT that made it.
inline QString LastInsertIdStatement()
{
    return QStringLiteral("SELECT last_insert_rowid() AS row_id;");
}

} // namespace TableSupport
} // namespace Database
