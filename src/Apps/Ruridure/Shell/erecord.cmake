# The registry of running emergency recordings with its recording pool, and the main window's
# start of a recording and reaction to its end.
ruridure_add_app_library(shell_erecord
    SOURCES
        ERecordControl.cpp
        ERecordControl.h
        ERecordManager.cpp
        ERecordManager.h
    PUBLIC_LINKS
        playback_erecord
        session_registry
        config_hub
        database_core
        basis_threads
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
