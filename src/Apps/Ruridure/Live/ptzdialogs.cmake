# The PTZ preset and tour number dialogs the live panel opens from its PTZ menu.
ruridure_add_app_library(live_ptzdialogs
    SOURCES
        PtzPresetDialog.cpp
        PtzPresetDialog.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS ruridure_widgets)
