# The live panel: construction, rights, the button bar, the display surface and its wiring, drops
# and live stream connection, and the tile features in their own files.
ruridure_add_app_library(live_panel
    SOURCES
        LivePanel.cpp
        LivePanel.h
        LivePanelAudio.cpp
        LivePanelEvents.cpp
        LivePanelFavorites.cpp
        LivePanelFisheye.cpp
        LivePanelInstantPlay.cpp
        LivePanelLayouts.cpp
        LivePanelRegistry.cpp
        LivePanelRegistry.h
        LivePanelStreams.cpp
        LivePanelMenus.cpp
        LivePanelPtz.cpp
        LivePanelSnapshot.cpp
        LivePtzSender.cpp
        LivePtzSender.h
        LiveShellLink.cpp
        LiveShellLink.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS
        live_ptzdialogs
        live_snapshot
        live_tilemenus
        live_timejump
        mainframe_streampanel
        playback_engine)
