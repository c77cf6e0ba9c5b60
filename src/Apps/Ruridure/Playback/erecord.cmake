# Emergency recording on the client: the recording-only device session and its recording
# streams, which take a camera's frames on the recording pool, keep the period and the stall
# clock and answer the registry's and the live panel's questions.
ruridure_add_app_library(playback_erecord
    SOURCES
        XDIRecManage.cpp
        XDIRecManage.h
        XDIRecordStream.cpp
        XDIRecordStream.h
    PUBLIC_LINKS
        session_manage
        session_livestream
        session_streamdata
        export_writers
        config_hub
        database_core
        basis_threads
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
