#pragma once

#include <QList>
#include <QString>

namespace Database {
namespace ConfigSchema {

// The schema version this program writes and reads.
constexpr int kCurrentVersion = 14;

struct CTableDefinition
{
    QString name;
    QString createText; // holds every column of the current version
};

// The twenty tables of the configuration database, in the order their presence is checked.
const QList<CTableDefinition> &Tables();
// The CREATE text of one of them; empty for a name that is not among them.
QString CreateText(const QString &table);
// The ten map tables (four entity tables, then the six relations), as the migration creates them.
QStringList MapTables();

} // namespace ConfigSchema
} // namespace Database
