# The Device Search table: its model, header, cell painter and view.
ruridure_add_app_library(install_table
    SOURCES
        DeviceListModel.cpp
        DeviceListModel.h
        DeviceTblPainters.cpp
        DeviceTblPainters.h
        DeviceTblView.cpp
        DeviceTblView.h
    PUBLIC_LINKS
        setup_tables
        DevFinder
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
