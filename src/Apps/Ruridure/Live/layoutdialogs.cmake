# The layout picker pop-up of the custom-layout editing.
ruridure_add_app_library(live_layoutdialogs
    SOURCES
        SelectLayoutDialog.cpp
        SelectLayoutDialog.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS config_hub ruridure_widgets Qt5::Widgets)
