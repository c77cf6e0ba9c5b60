# The flat-table base: the common table model with its row records, the base cell painter, the
# header, the export rows' progress cell, and the search result table.
ruridure_add_app_library(lists_tablebase
    SOURCES
        CommonTblDelegate.cpp
        CommonTblDelegate.h
        CommonTblHeaderView.cpp
        CommonTblHeaderView.h
        CommonTblListModel.cpp
        CommonTblListModel.h
        CommonTblLook.cpp
        CommonTblLook.h
        CommonTblRecords.h
        ProgressItem.cpp
        ProgressItem.h
        SearchTblView.cpp
        SearchTblView.h
    PUBLIC_LINKS
        config_hub
        device_records
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
