#pragma once

#include <QLoggingCategory>

// Every line of the discovery library; passwords never reach it.
Q_DECLARE_LOGGING_CATEGORY(lcDevFinder)
