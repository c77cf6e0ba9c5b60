find_package(Threads REQUIRED)

# The live event list: the shared event model with its batching thread, and its table view.
ruridure_add_app_library(lists_eventlist
    SOURCES
        EventListView.cpp
        EventListView.h
        EventTableItemModel.cpp
        EventTableItemModel.h
    PUBLIC_LINKS
        config_hub
        device_records
        policy_records
        ruridure_widgets
        Qt5::Widgets
        Threads::Threads
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
