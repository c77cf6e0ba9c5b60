# The device picker table of the device list dialog, over the common model's device rows.
ruridure_add_app_library(lists_selectdevice
    SOURCES
        SelectDeviceTblView.cpp
        SelectDeviceTblView.h
    PUBLIC_LINKS
        device_records
        lists_tablebase
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
