#pragma once

#include <QLoggingCategory>

// Log categories of the recorder plug-in (hidden, not exported). Passwords never reach a line.
Q_DECLARE_LOGGING_CATEGORY(lcDp3Net) // ruridure.devproto3.net
Q_DECLARE_LOGGING_CATEGORY(lcDp3Live) // ruridure.devproto3.live
