# The headers' shared base, the setup table header, its cell painters and the check-box picking list with its model and filter.
ruridure_add_app_library(setup_tables
    SOURCES
        CmnHeaderBase.cpp
        CmnHeaderBase.h
        CmnHeaderView.cpp
        CmnHeaderView.h
        CmnSetupItemDelegates.cpp
        CmnSetupItemDelegates.h
        CmnSetupListModel.cpp
        CmnSetupListModel.h
        CmnSetupTblView.cpp
        CmnSetupTblView.h
        SetupRoles.h
    PUBLIC_LINKS
        setup_container
        device_records
        device_favorites
        DevFinder
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
