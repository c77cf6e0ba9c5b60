#pragma once

#include <QLoggingCategory>

// Log categories of the camera plug-in (hidden, not exported). Every connection writes debug
// lines here, so debug is off unless a rule such as ruridure.devproto4.*.debug=true turns it on.
// Credentials and Authorization lines are never logged; URLs are logged without a user part.
Q_DECLARE_LOGGING_CATEGORY(lcDp4Rtsp) // ruridure.devproto4.rtsp
Q_DECLARE_LOGGING_CATEGORY(lcDp4Rtp) // ruridure.devproto4.rtp
Q_DECLARE_LOGGING_CATEGORY(lcDp4Sdp) // ruridure.devproto4.sdp
Q_DECLARE_LOGGING_CATEGORY(lcDp4Checker) // ruridure.devproto4.checker
Q_DECLARE_LOGGING_CATEGORY(lcDp4Live) // ruridure.devproto4.live
Q_DECLARE_LOGGING_CATEGORY(lcDp4Search) // ruridure.devproto4.search
Q_DECLARE_LOGGING_CATEGORY(lcDp4Cgi) // ruridure.devproto4.cgi
