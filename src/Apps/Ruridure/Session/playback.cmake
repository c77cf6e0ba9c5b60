# The recorded-video side of a device session: the playback connection, play commands, record
# queries and event searches, and the decode-worker base of the playback stream. The session
# (session_manage), this side and the playback engine (playback_engine) depend on each other.
ruridure_add_app_library(session_playback
    SOURCES
        XDIManagePlayback.cpp
        XDIManagePlaybackControl.cpp
        XDIManageSearch.cpp
        XDIPlayback.cpp
        XDIPlayback.h
        XDISearchItems.h
        XDISearchMessageCallback.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS
        session_manage
        playback_engine
        session_resolver
        basis_messages
        basis_threads
        Vistaro
        Qt5::Network
        Qt5::Widgets)
# The session, this side and the engine reference each other: let the linker see the cycle
# often enough when the program lists every library once.
set_target_properties(session_playback PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
