# The program's shell: the application object with its single-instance guard, the main window
# with its start-up, window modes, command dispatch and ordered shutdown, the title bar, the
# splash, login, lock and about dialogs, and the hub's adapter to the shell's managers.
ruridure_add_app_library(shell_window
    SOURCES
        AboutDlg.cpp
        AboutDlg.h
        AppCommon.cpp
        AppCommon.h
        ProgramLogin.cpp
        ProgramLogin.h
        ResourceLimit.cpp
        ResourceLimit.h
        Ruridure.cpp
        Ruridure.h
        RuridureEvents.cpp
        RuridurePanels.cpp
        RuridureShutdown.cpp
        ShellDialogs.cpp
        ShellDialogs.h
        ShellServicesAdapter.cpp
        ShellServicesAdapter.h
        SingleInstance.cpp
        SingleInstance.h
        SplashDialog.cpp
        SplashDialog.h
        TitlebarEx.cpp
        TitlebarEx.h
        VxContainer.h
        ZovivevoApplication.cpp
        ZovivevoApplication.h
    PUBLIC_LINKS
        shell_appservices
        shell_deviceevents
        shell_events
        live_quickview
        shell_reconnect
        session_registry
        config_hub
        database_core
        ruridure_widgets
        mainframe_disppanel
        Qt5::Widgets
        Qt5::Multimedia
        ${CMAKE_DL_LIBS}
    LINKS
        mainframe_mainpanel
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
