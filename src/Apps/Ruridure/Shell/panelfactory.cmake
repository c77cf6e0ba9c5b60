# The factory of the program's display panels that the main window installs on the tab widgets.
ruridure_add_app_library(shell_panelfactory
    SOURCES
        ProgramPanelFactory.cpp
        ProgramPanelFactory.h
    PUBLIC_LINKS
        mainframe_tabs
        mainframe_mainpanel
        setup_window
        live_panel
        decoder_panel
        playbackview_panel
        plateview_panel
        mainframe_eventpanel
        listpanels_logpanel
        listpanels_mappanel
        listpanels_statuspanel
        shell_status
        config_hub
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
