#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Database {

// The checked form of an import script for the configuration database. The script comes from
// outside the database code (a backup, the Setup window), so it is never run as it stands: every
// statement must be a plain row write of a table of the configuration schema, and it is rebuilt
// with every value as a bound parameter.
//
// Accepted, one statement at a time, separated by ";":
//   INSERT [OR <conflict>] INTO <table> [( <column>, ... )] VALUES ( <value>, ... ) [, ( ... )]
//   REPLACE INTO <table> ...            (as INSERT)
//   UPDATE [OR <conflict>] <table> SET <column> = <value> [, ...] [WHERE <condition>]
//   DELETE FROM <table> [WHERE <condition>]
// where a value is a number (with an optional sign), a quoted text, a blob X'..', NULL, TRUE or
// FALSE, or, where the caller allows them, a parameter (?, ?1, :name, @name, $name) that the
// caller binds; a condition is <column> <operator> <value> joined by AND or OR, the operator one
// of = == != <> < <= > >= IS, IS NOT. Comments are skipped. Anything else (another kind of
// statement, a schema name, a sub-select, a function call, an expression) is refused, so a
// script cannot reach another table, attach a file, change the schema or call SQL functions.
struct CImportStatement
{
    QString table; // as the schema names it
    QString text; // the rebuilt statement, every value a positional "?"
    // One entry per "?" of the text, in order: a value of the script, or the number (0-based, in
    // order of appearance) of one of the script's own parameters, which the caller binds.
    struct Slot
    {
        QVariant value;
        int parameter = -1;
    };
    QList<Slot> bindings;
    int parameterCount = 0;
};

// Checks the script against `tables` (compared without regard to case) and rebuilds each
// statement; false, with the reason in *why and nothing in *statements, on the first thing it
// refuses or when the script holds no statement. `allowParameters` false refuses parameters.
bool ParseImportScript(const QString &script, const QStringList &tables, bool allowParameters,
                       QList<CImportStatement> *statements, QString *why);

} // namespace Database
