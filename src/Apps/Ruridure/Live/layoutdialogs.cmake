# The layout picker pop-up and the save-layout name dialog of the display panels.
ruridure_add_app_library(live_layoutdialogs
    SOURCES
        SaveLayoutDialog.cpp
        SaveLayoutDialog.h
        SelectLayoutDialog.cpp
        SelectLayoutDialog.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS config_hub ruridure_widgets Qt5::Widgets)
