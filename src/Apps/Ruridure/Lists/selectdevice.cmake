# The device picker table of the device list dialog, over a plain one-column model.
ruridure_add_app_library(lists_selectdevice
    SOURCES
        SelectDeviceTblView.cpp
        SelectDeviceTblView.h
    PUBLIC_LINKS
        device_records
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
