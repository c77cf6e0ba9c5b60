# The page framework: the page base, the menu strip and the tab page.
ruridure_add_app_library(setup_framework
    SOURCES
        MenuDialog.cpp
        MenuDialog.h
        MenuWidget.cpp
        MenuWidget.h
        TabDialog.cpp
        TabDialog.h
    PUBLIC_LINKS
        setup_container
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
