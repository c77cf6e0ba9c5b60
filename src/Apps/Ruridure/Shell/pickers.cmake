# The shell's dock title bar; the date-time picker and the device list dialog it used to hold live
# in Pickers/, below the views that use them.
ruridure_add_app_library(shell_pickers
    SOURCES
        V9DWTitleBar.cpp
        V9DWTitleBar.h
    PUBLIC_LINKS
        pickers
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
