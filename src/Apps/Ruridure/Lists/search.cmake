# The event-search pop-up of the playback function bar and its four pages: events, VA events,
# bookmarks and POS records, with paging, playing a picked hit and the events' CSV export.
ruridure_add_app_library(lists_search
    SOURCES
        Search/BookMarkSearchWidget.cpp
        Search/BookMarkSearchWidget.h
        Search/EventSearchPopupDlg.cpp
        Search/EventSearchPopupDlg.h
        Search/EventSearchWidget.cpp
        Search/EventSearchWidget.h
        Search/PosEventSearchWidget.cpp
        Search/PosEventSearchWidget.h
        Search/SearchPage.cpp
        Search/SearchPage.h
    PUBLIC_LINKS
        lists_tablebase
        playback_ctrlwidgets
        playback_control
        export_writers
        database_core
        config_hub
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
