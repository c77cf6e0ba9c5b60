# The favourite dialogs (whole screen, layout, layout sequence and its steps) with the layout
# capture they share, and the instant playback's time-jump dialog.
ruridure_add_app_library(live_favoritedialogs
    SOURCES
        FavoriteDialogs.cpp
        FavoriteDialogs.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS mainframe_mainpanel mainframe_tabs mainframe_disppanel config_hub ruridure_widgets Vistaro Qt5::Widgets)
ruridure_add_app_library(live_timejump
    SOURCES
        TimeJumpDialog.cpp
        TimeJumpDialog.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS playback_ctrlwidgets ruridure_widgets Qt5::Widgets)
