#pragma once

#include <QLoggingCategory>

// Log categories of the databases. Statements are logged with placeholders, never bound values.
Q_DECLARE_LOGGING_CATEGORY(lcConfigDb) // ruridure.database.config
Q_DECLARE_LOGGING_CATEGORY(lcConfigTables) // ruridure.database.tables
Q_DECLARE_LOGGING_CATEGORY(lcEventDb) // ruridure.database.event
Q_DECLARE_LOGGING_CATEGORY(lcActiveLog) // ruridure.database.activelog
Q_DECLARE_LOGGING_CATEGORY(lcDbLibrary) // ruridure.database.library
