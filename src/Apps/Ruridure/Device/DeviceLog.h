#pragma once

#include <QLoggingCategory>

// Log categories of the device records, catalogue and layouts.
Q_DECLARE_LOGGING_CATEGORY(lcDeviceInfo) // ruridure.device.info
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue) // ruridure.device.catalogue
Q_DECLARE_LOGGING_CATEGORY(lcLayout) // ruridure.device.layout
Q_DECLARE_LOGGING_CATEGORY(lcModelList) // ruridure.device.modellist
