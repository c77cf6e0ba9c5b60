# The month calendar that the date-time pickers open, and the formats and clamping they share.
ruridure_add_app_library(playback_calendar
    SOURCES
        DateTimeFields.cpp
        DateTimeFields.h
        VxCalendar.cpp
        VxCalendar.h
    PUBLIC_LINKS
        config_hub
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
