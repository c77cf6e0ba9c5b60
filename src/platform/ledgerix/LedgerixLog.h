#pragma once

#include <QLoggingCategory>

// Log category of libLedgerix. Statements are logged as prepared, with their placeholders;
// bound values and the account password never are.
Q_DECLARE_LOGGING_CATEGORY(lcLedgerix) // ruridure.ledgerix
