# The table of the clip-export dialogs: devices with check boxes, or export tasks with progress
# and a command per row.
ruridure_add_app_library(lists_exporttable
    SOURCES
        ExportTblView.cpp
        ExportTblView.h
    PUBLIC_LINKS
        lists_tablebase
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
