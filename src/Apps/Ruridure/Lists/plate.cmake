# The plate-recognition tables: the hit list of the search side panel and the gate table of the
# setup dialog.
ruridure_add_app_library(lists_plate
    SOURCES
        LPRSetupTblView.cpp
        LPRSetupTblView.h
        LPRTblSupport.cpp
        LPRTblSupport.h
        LPRTblView.cpp
        LPRTblView.h
    PUBLIC_LINKS
        database_vorta
        lists_tablebase
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
