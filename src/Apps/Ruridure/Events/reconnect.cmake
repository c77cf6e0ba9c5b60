# The reconnection manager: sessions waiting to be connected again.
ruridure_add_app_library(events_reconnect
    SOURCES
        ReconnectManager.cpp
        ReconnectManager.h
    PUBLIC_LINKS Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
