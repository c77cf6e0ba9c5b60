#pragma once

#include <QLoggingCategory>

// Log categories of the base library, one per part. Debug lines are off unless a logging rule
// turns them on; no line carries a password, key or token.
Q_DECLARE_LOGGING_CATEGORY(lcThreads) // ruridure.basis.threads
Q_DECLARE_LOGGING_CATEGORY(lcXml) // ruridure.basis.xml
Q_DECLARE_LOGGING_CATEGORY(lcLoader) // ruridure.basis.loader
Q_DECLARE_LOGGING_CATEGORY(lcAudio) // ruridure.basis.audio
Q_DECLARE_LOGGING_CATEGORY(lcStoredPassword) // ruridure.basis.password (names only, never values)
Q_DECLARE_LOGGING_CATEGORY(lcCertificatePins) // ruridure.basis.pins
Q_DECLARE_LOGGING_CATEGORY(lcHttpRequest) // ruridure.http (URLs without their user part)
