# The base of the display panels, in the form the session layer draws into.
ruridure_add_app_library(mainframe_disppanel
    SOURCES
        CustomLayoutLink.h
        DispPanel.cpp
        DispPanel.h
        DispPanelDrops.cpp
        DispPanelLayouts.cpp
        DispPanelSide.cpp
        DispPanelSpots.cpp
        DispPanelTileActions.cpp
        DisplaySurface.cpp
        DisplaySurface.h
        LayoutPicker.h
        PanelButtonBar.cpp
        PanelButtonBar.h
        SaveLayoutDialog.cpp
        SaveLayoutDialog.h
        SidePanelSections.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS Vistaro config_hub ruridure_widgets Qt5::Widgets)
