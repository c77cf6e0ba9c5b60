# The playback engine in its least form: the engine that drives a session's recorded playback,
# the per-channel frame queues, the decode-worker base of the playback stream and the playback
# stream that decodes and draws them.
ruridure_add_app_library(playback_engine
    SOURCES
        MediaRecord.cpp
        MediaRecord.h
        PBManage.cpp
        PBManage.h
        PBManageSearch.cpp
        PlaybackQueue.cpp
        PlaybackQueue.h
        XDIPlayback.cpp
        XDIPlayback.h
        XDISearchStream.cpp
        XDISearchStream.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS
        session_playback
        session_manage
        session_codecs
        session_streamdata
        session_timer
        config_hub
        device_catalogue
        basis_messages
        basis_threads
        Vistaro
        Qt5::Widgets)
set_target_properties(playback_engine PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
