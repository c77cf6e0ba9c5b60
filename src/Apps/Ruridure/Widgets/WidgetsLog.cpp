#include "WidgetsLog.h"

Q_LOGGING_CATEGORY(lcWidgets, "ruridure.widgets", QtWarningMsg)
