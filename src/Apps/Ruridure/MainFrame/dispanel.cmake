# The base of the display panels, in the form the session layer draws into.
ruridure_add_app_library(mainframe_disppanel
    SOURCES
        DispPanel.cpp
        DispPanel.h
        DispPanelSpots.cpp
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS Vistaro config_hub Qt5::Widgets)
