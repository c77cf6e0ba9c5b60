#include "OnvifLog.h"

Q_LOGGING_CATEGORY(lcOnvif, "ruridure.onvif", QtInfoMsg)
