# A "Map" tab: 64 map windows in the view layouts' grid, paged, with the panel's bottom bar.
ruridure_add_app_library(listpanels_mappanel
    SOURCES
        MapPanel.cpp
        MapPanel.h
        MapPanelBottom.cpp
        MapPanelBottom.h
    PUBLIC_LINKS
        map_view
        mainframe_disppanel
        mainframe_mainpanel
        live_snapshot
        lists_tablebase
        config_hub
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
