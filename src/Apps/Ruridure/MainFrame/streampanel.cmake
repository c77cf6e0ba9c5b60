# The base of the live and decoder panels: monitor and bottom bar, pages and layouts with their
# channel states, volumes, drops, and the tile menus' shared entries.
ruridure_add_app_library(mainframe_streampanel
    SOURCES
        StreamPanel.cpp
        StreamPanel.h
        StreamPanelMenus.cpp
        StreamPanelStreams.cpp
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS
        mainframe_mainpanel
        mainframe_disppanel
        mainframe_volume
        session_registry
        session_manage
        config_hub
        ruridure_widgets
        Vistaro
        Qt5::Widgets)
