#pragma once

#include <QLoggingCategory>

// Log categories of libVistaro; they stay inside the library (hidden symbols).
Q_DECLARE_LOGGING_CATEGORY(lcVistaroApi) // ruridure.vistaro.api
Q_DECLARE_LOGGING_CATEGORY(lcVistaroDecoder) // ruridure.vistaro.decoder
Q_DECLARE_LOGGING_CATEGORY(lcVistaroEncoder) // ruridure.vistaro.encoder
Q_DECLARE_LOGGING_CATEGORY(lcVistaroDisplay) // ruridure.vistaro.display
Q_DECLARE_LOGGING_CATEGORY(lcVistaroAudio) // ruridure.vistaro.audio
