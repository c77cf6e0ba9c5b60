#pragma once

#include <QLoggingCategory>

// Log categories of the device sessions. Connection parameters are never logged whole: they
// carry the device's password.
Q_DECLARE_LOGGING_CATEGORY(lcSession) // ruridure.session
Q_DECLARE_LOGGING_CATEGORY(lcSessionAdapter) // ruridure.session.adapter
// ruridure.session.records is file-local in XDIParams.cpp.
Q_DECLARE_LOGGING_CATEGORY(lcLiveStream) // ruridure.session.livestream
Q_DECLARE_LOGGING_CATEGORY(lcZovero) // ruridure.session.zovero
