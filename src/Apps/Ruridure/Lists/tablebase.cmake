# The flat-table base: the common table model with its row records, the base cell painter, the
# header, the export rows' progress cell, the search result table, the rule under search criteria
# the CSV file dialog and writer, and the check-item combo helpers.
ruridure_add_app_library(lists_tablebase
    SOURCES
        CheckCombo.cpp
        CheckCombo.h
        CommonTblDelegate.cpp
        CommonTblDelegate.h
        CommonTblHeaderView.cpp
        CommonTblHeaderView.h
        CommonTblListModel.cpp
        CommonTblListModel.h
        CommonTblLook.cpp
        CommonTblLook.h
        CommonTblRecords.h
        CsvFile.cpp
        CsvFile.h
        ProgressItem.cpp
        ProgressItem.h
        SearchTblView.cpp
        SearchTblView.h
        SeparatorWidget.cpp
        SeparatorWidget.h
    PUBLIC_LINKS
        config_hub
        device_records
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
