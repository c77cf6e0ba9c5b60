# The main panel: the frame of every main window (embedded, detached and pop-up) with its tab
# widget, splitter and side panel, window modes and docking, and the operator's session (login,
# logout, program lock, idle check). The shell's main window creates and owns the panels.
ruridure_add_app_library(mainframe_mainpanel
    SOURCES
        MainFrameCallback.h
        MainPanel.cpp
        MainPanel.h
        MainPanelSession.cpp
        SidePanel.cpp
        SidePanel.h
        SidePanelViews.cpp
        SidePanelViews.h
        ToolBoxHeader.cpp
        ToolBoxHeader.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS mainframe_tabs mainframe_disppanel shell_window preference_dialog Qt5::Widgets)
