#include "Log.h"

Q_LOGGING_CATEGORY(lcSdkNetwork, "ruridure.sdk.network", QtWarningMsg)
