# The tab widget of a main panel with its panel factory, and its tab bar with the tab drag
# widget and the custom-layout buttons.
ruridure_add_app_library(mainframe_tabs
    SOURCES
        TabBar.cpp
        TabBar.h
        TabWidget.cpp
        TabWidget.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS mainframe_disppanel live_panel shell_window config_hub ruridure_widgets Qt5::Widgets
    LINKS mainframe_mainpanel)
