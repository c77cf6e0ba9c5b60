#pragma once

#include <QLoggingCategory>

// The side-panel trees' category, "ruridure.trees".
Q_DECLARE_LOGGING_CATEGORY(lcTrees)
