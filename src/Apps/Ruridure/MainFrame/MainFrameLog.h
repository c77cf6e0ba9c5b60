#pragma once

#include <QLoggingCategory>

// Log category of the main frame. It keeps the shell's name, under which the frame has always
// logged, so that the operators' logging rules still reach it.
Q_DECLARE_LOGGING_CATEGORY(lcFrame) // ruridure.shell
