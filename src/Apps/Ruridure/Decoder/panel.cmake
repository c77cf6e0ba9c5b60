# The decoder panel: construction, rights and control bar, decoders and monitors on tiles and
# channel assignment, layouts, pages, favourites and sequences, tile menus and decoder commands;
# the channel assignment dialog.
ruridure_add_app_library(decoder_panel
    SOURCES
        DecoderChannelAssignDlg.cpp
        DecoderChannelAssignDlg.h
        DecoderPanel.cpp
        DecoderPanel.h
        DecoderPanelLayouts.cpp
        DecoderPanelMenus.cpp
        DecoderPanelRegistry.cpp
        DecoderPanelRegistry.h
        DecoderPanelStreams.cpp
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS
        decoder_commands
        live_snapshot
        mainframe_streampanel)
