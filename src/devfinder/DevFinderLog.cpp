#include "devfinder/DevFinderLog.h"

Q_LOGGING_CATEGORY(lcDevFinder, "ruridure.devfinder", QtInfoMsg)
