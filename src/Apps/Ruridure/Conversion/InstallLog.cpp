/*
 * Defines the install log category; by default its debug messages stay hidden.
 */
#include "Conversion/InstallLog.h"

Q_LOGGING_CATEGORY(lcInstall, "ruridure.install", QtWarningMsg)
