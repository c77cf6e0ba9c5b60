#pragma once

#include <QLoggingCategory>

// Log categories of the device events and reconnections (their names predate this folder).
Q_DECLARE_LOGGING_CATEGORY(lcReconnect) // ruridure.shell.reconnect
Q_DECLARE_LOGGING_CATEGORY(lcDeviceEvents) // ruridure.shell.events
