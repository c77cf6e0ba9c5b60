#pragma once

#include <QLoggingCategory>

// The plug-in's log lines; the answer dispatch and the live object use the same category.
Q_DECLARE_LOGGING_CATEGORY(lcDevProto6)
