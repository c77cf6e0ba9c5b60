#include "DevProto3Log.h"

Q_LOGGING_CATEGORY(lcDp3Net, "ruridure.devproto3.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDp3Live, "ruridure.devproto3.live", QtInfoMsg)
