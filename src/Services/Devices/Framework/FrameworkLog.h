#pragma once

#include <QLoggingCategory>

// Log categories of the plug-in framework. A plug-in links the framework statically, so these
// stay hidden inside each plug-in: its export map lets out only the plug-in interface.
Q_DECLARE_LOGGING_CATEGORY(lcXdiObjects) // ruridure.devices.objects
Q_DECLARE_LOGGING_CATEGORY(lcXdiDecoder) // ruridure.devices.decoder
Q_DECLARE_LOGGING_CATEGORY(lcXdiEncoder) // ruridure.devices.encoder
Q_DECLARE_LOGGING_CATEGORY(lcXdiHandlers) // ruridure.devices.handlers
Q_DECLARE_LOGGING_CATEGORY(lcXdiIo) // ruridure.devices.io
