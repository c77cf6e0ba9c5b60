# The session registry: owns the device sessions and numbers them by manager id.
ruridure_add_app_library(session_registry
    SOURCES
        XDIManager.cpp
        XDIManager.h
    PUBLIC_LINKS
        session_manage
        events_reconnect
        config_hub
        Qt5::Core
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
