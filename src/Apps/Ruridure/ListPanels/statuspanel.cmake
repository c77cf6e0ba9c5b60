# The "Status" tab: the device counters above the device status list, with its CSV export.
ruridure_add_app_library(listpanels_statuspanel
    SOURCES
        StatusPanel.cpp
        StatusPanel.h
    PUBLIC_LINKS
        mainframe_disppanel
        lists_devicelist
        lists_tablebase
        events_device
        config_hub
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
