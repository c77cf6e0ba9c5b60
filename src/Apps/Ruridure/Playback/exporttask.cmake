# The export task executor: the queue of export jobs, run one at a time on the thread
# "ExportExecuter", each on a private device session.
ruridure_add_app_library(playback_export
    SOURCES
        ExportExecuter.cpp
        ExportExecuter.h
    PUBLIC_LINKS
        session_manage
        export_writers
        config_hub
        device_records
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
