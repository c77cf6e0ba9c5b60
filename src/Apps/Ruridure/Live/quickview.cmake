# The quick view: the one-device live window that event policies pop up.
ruridure_add_app_library(live_quickview
    SOURCES
        QuickViewDlg.cpp
        QuickViewDlg.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS mainframe_disppanel session_registry config_hub Qt5::Widgets)
