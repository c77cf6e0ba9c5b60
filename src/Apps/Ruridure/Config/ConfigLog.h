#pragma once

#include <QLoggingCategory>

// Log categories of the configuration hub.
Q_DECLARE_LOGGING_CATEGORY(lcHub) // ruridure.config.hub
Q_DECLARE_LOGGING_CATEGORY(lcLoad) // ruridure.config.load
Q_DECLARE_LOGGING_CATEGORY(lcPreference) // ruridure.config.preference
Q_DECLARE_LOGGING_CATEGORY(lcFavorite) // ruridure.config.favorite
Q_DECLARE_LOGGING_CATEGORY(lcLogo) // ruridure.config.logo
