# The plate-recognition panel: the playback panel with the plate search beside the video.
ruridure_add_app_library(plateview_panel
    SOURCES
        LPRPanel.cpp
        LPRPanel.h
    PUBLIC_LINKS
        plateview_sidepanel
        playbackview_panel
        config_hub
        ruridure_widgets
        Qt5::Widgets)
