# The event-kind chooser: a check table of event kinds under an "All Event" row, in a pop-up.
ruridure_add_app_library(lists_eventtypes
    SOURCES
        EventTypeTblView.cpp
        EventTypeTblView.h
    PUBLIC_LINKS
        lists_tablebase
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
