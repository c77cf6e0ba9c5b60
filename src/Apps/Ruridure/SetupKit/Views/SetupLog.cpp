/*
 * Defines the setup log category; by default only warnings and above appear.
 */
#include "SetupLog.h"

Q_LOGGING_CATEGORY(lcSetup, "ruridure.setup", QtWarningMsg)
