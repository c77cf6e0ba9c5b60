# The tab widget of a main panel with its panel rules and the factory interface the shell fills,
# its tab bar with the tab drag widget and the custom-layout buttons, and the frame's link to the
# main window.
ruridure_add_app_library(mainframe_tabs
    SOURCES
        DisplayPanelFactory.h
        MainWindowLink.cpp
        MainWindowLink.h
        TabBar.cpp
        TabBar.h
        TabWidget.cpp
        TabWidget.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS mainframe_disppanel config_hub ruridure_widgets Qt5::Widgets
    LINKS mainframe_mainpanel)
