#pragma once

#include <QLoggingCategory>

// Log lines of the library; each begins with the client object's prefix ("[Onvif 0x...]").
// Request bodies, tokens and Authorization values are never logged.
Q_DECLARE_LOGGING_CATEGORY(lcOnvif)
