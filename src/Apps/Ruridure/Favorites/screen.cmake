# The favourites on screen: capturing the main panels and their tabs into a favourite, and
# rebuilding them from one. Above the panels, whose widgets it drives; it reaches the main window
# through the frame's link to it.
ruridure_add_app_library(favorites_screen
    SOURCES
        FavoriteApply.cpp
        FavoriteAssign.cpp
        FavoriteCapture.cpp
        FavoriteScreen.h
    PUBLIC_LINKS
        config_hub
        database_core
        listpanels_mappanel
        live_panel
        mainframe_mainpanel
        mainframe_tabs
        playbackview_panel
        ruridure_widgets
        Vistaro
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
