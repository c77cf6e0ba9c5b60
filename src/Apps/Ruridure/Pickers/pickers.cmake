# The date-time picker and the device list dialog.
ruridure_add_app_library(pickers
    SOURCES
        NvDateTimePickWidget.cpp
        NvDateTimePickWidget.h
        SelectDeviceDialog.cpp
        SelectDeviceDialog.h
    PUBLIC_LINKS
        config_hub
        lists_selectdevice
        playback_calendar
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
