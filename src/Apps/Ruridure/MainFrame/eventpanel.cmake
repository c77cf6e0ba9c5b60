# The event tab: the live event list, large, with its snap copy.
ruridure_add_app_library(mainframe_eventpanel
    SOURCES
        EventPanel.cpp
        EventPanel.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS mainframe_disppanel lists_eventlist lists_tablebase config_hub ruridure_widgets Qt5::Widgets)
