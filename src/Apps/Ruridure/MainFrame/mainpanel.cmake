# The main panel: the frame of every main window (embedded, detached and pop-up) with its tab
# widget, splitter and side panel, window modes and docking, and the operator's session (login,
# logout, program lock, idle check); the title bar and the login, lock and about dialogs. The
# shell's main window creates and owns the panels and answers them through IMainWindowLink.
ruridure_add_app_library(mainframe_mainpanel
    SOURCES
        AboutDlg.cpp
        AboutDlg.h
        EventWait.cpp
        EventWait.h
        MainFrameCallback.h
        MainFrameLog.h
        MainPanel.cpp
        MainPanel.h
        MainPanelFavorites.cpp
        MainPanelImport.cpp
        MainPanelSession.cpp
        MainPanelSetup.cpp
        MainPanelSetupUsers.cpp
        SetupStage.h
        SetupHost.h
        ProgramLogin.cpp
        ProgramLogin.h
        SidePanel.cpp
        SidePanel.h
        SidePanelViews.h
        TitlebarEx.cpp
        TitlebarEx.h
        ToolBoxHeader.cpp
        ToolBoxHeader.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS mainframe_tabs session_manage events_device Qt5::Xml mainframe_disppanel preference_dialog lists_eventlist trees Qt5::Widgets)
