# The plate-recognition search side panel.
ruridure_add_app_library(plateview_sidepanel
    SOURCES
        LPRSidePanel.cpp
        LPRSidePanel.h
    PUBLIC_LINKS
        plateview_setup
        plateview_settings
        lists_plate
        pickers
        config_hub
        ruridure_widgets
        Qt5::Concurrent
        Qt5::Widgets)
