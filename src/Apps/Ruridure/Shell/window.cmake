# The program's shell: the application object with its single-instance guard, the main window
# with its start-up, window modes, command dispatch and ordered shutdown, the splash, the hub's
# adapter to the shell's managers, and the program's links of the frame and the live panels to
# the main window.
ruridure_add_app_library(shell_window
    SOURCES
        AppCommon.cpp
        AppCommon.h
        ProgramShellLink.cpp
        ProgramShellLink.h
        ResourceLimit.cpp
        ResourceLimit.h
        Ruridure.cpp
        Ruridure.h
        RuridureERecord.cpp
        RuridureEvents.cpp
        RuridureLayouts.cpp
        RuridurePanels.cpp
        RuridureTabs.cpp
        RuridureShutdown.cpp
        ShellDialogs.cpp
        ShellDialogs.h
        ShellServicesAdapter.cpp
        ShellServicesAdapter.h
        SingleInstance.cpp
        SingleInstance.h
        SplashDialog.cpp
        SplashDialog.h
        ZovivevoApplication.cpp
        ZovivevoApplication.h
    PUBLIC_LINKS
        session_appservices
        events_device
        shell_events
        live_quickview
        live_panel
        live_layoutdialogs
        live_favoritedialogs
        events_reconnect
        shell_erecord
        playback_export
        shell_status
        shell_snapshots
        session_registry
        config_hub
        database_core
        ruridure_widgets
        mainframe_disppanel
        preference_dialog
        Qt5::Widgets
        Qt5::Multimedia
        ${CMAKE_DL_LIBS}
    LINKS
        install_easy
        favorites_screen
        shell_panelfactory
        mainframe_mainpanel
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
