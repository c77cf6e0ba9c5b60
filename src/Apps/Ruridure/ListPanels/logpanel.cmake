# The "Log" tab: the activity-log search with its table and CSV export.
ruridure_add_app_library(listpanels_logpanel
    SOURCES
        LogPanel.cpp
        LogPanel.h
    PUBLIC_LINKS
        mainframe_disppanel
        lists_tablebase
        playback_ctrlwidgets
        database_core
        config_hub
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
