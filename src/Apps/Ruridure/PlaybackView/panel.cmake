# The playback panel: its control bar and control area, the tile menu, device connection and tile
# placement, and the view operations on its tiles.
ruridure_add_app_library(playbackview_panel
    SOURCES
        PlaybackPanel.cpp
        PlaybackPanel.h
        PlaybackPanelCommands.cpp
        PlaybackPanelDevices.cpp
        PlaybackPanelMenus.cpp
        PlaybackPanelViews.cpp
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS
        playback_controls
        playback_control
        decoder_panel
        live_snapshot
        mainframe_mainpanel
        mainframe_disppanel
        session_registry
        session_manage
        config_hub
        ruridure_widgets
        Vistaro
        Qt5::Widgets)
