#pragma once

#include <QLoggingCategory>

// Log categories of the program's shell.
Q_DECLARE_LOGGING_CATEGORY(lcShell) // ruridure.shell
