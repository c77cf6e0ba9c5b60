#pragma once

#include <QLoggingCategory>

// The map windows' category, "ruridure.map".
Q_DECLARE_LOGGING_CATEGORY(lcMap)
