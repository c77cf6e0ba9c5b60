# The quick view: the one-device pop-up of event policies, trees and event lists, and its one-tile
# live panel with a device session of its own.
ruridure_add_app_library(live_quickview
    SOURCES
        QuickViewDisplyaWidget.cpp
        QuickViewDisplyaWidget.h
        QuickViewDlg.cpp
        QuickViewDlg.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS live_panel mainframe_disppanel session_registry session_manage playback_engine config_hub
        ruridure_widgets Vistaro Qt5::Widgets)
