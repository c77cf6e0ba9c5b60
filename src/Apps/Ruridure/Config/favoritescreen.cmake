# The favourites on screen: capturing the main panels and their tabs into a favourite, and
# rebuilding them from one. Built apart from the hub because it drives the main frame's widgets.
ruridure_add_app_library(config_favoritescreen
    SOURCES
        FavoriteApply.cpp
        FavoriteAssign.cpp
        FavoriteCapture.cpp
    PUBLIC_LINKS
        config_hub
        database_core
        live_panel
        mainframe_mainpanel
        mainframe_tabs
        shell_window
        ruridure_widgets
        Vistaro
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
