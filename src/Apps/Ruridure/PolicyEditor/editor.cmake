# The event-policy editor of the Setup window's "Event" tab: so far its weekly schedule grid.
ruridure_add_app_library(policy_editor
    SOURCES
        EventScheduleParts.cpp
        EventScheduleParts.h
        EventScheduleTableView.cpp
        EventScheduleTableView.h
    PUBLIC_LINKS
        policy_records
        setup_views
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
