#pragma once

// The library's few diagnostic lines go through the Qt category ruridure.sdk.network at debug
// level (off by default). Nothing secret is ever passed here: no session id, password, login
// payload or request map.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSdkNetwork)
