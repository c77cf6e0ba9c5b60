# The table model of the lists, as far as the export status table needs it.
ruridure_add_app_library(lists_commontbl
    SOURCES
        CommonTblListModel.cpp
        CommonTblListModel.h
    PUBLIC_LINKS Qt5::Gui
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
