#pragma once

#include <QLoggingCategory>

// Log categories of the program's shell.
Q_DECLARE_LOGGING_CATEGORY(lcReconnect) // ruridure.shell.reconnect
Q_DECLARE_LOGGING_CATEGORY(lcDeviceEvents) // ruridure.shell.events
Q_DECLARE_LOGGING_CATEGORY(lcShell) // ruridure.shell
