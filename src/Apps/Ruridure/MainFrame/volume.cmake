# The shared microphone and speaker state carried to every display of every main window; the
# live and decoder panels use it.
ruridure_add_app_library(mainframe_volume
    SOURCES
        DispPanelVolume.cpp
        DispPanelVolume.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS mainframe_mainpanel mainframe_disppanel Vistaro Qt5::Widgets)
