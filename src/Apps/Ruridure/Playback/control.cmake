# The playback control manager: the time model of one playback session (recorded range, visible
# range, play time, recording presence, bookmarks, thumbnails) over the engine it owns.
ruridure_add_app_library(playback_control
    SOURCES
        BookmarkItem.cpp
        BookmarkItem.h
        PlayBackCtrlManager.cpp
        PlayBackCtrlManager.h
        PlayBackCtrlManagerSession.cpp
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS
        playback_engine
        session_playback
        playback_thumbnail
        config_hub
        database_core
        device_catalogue
        Qt5::Widgets)
