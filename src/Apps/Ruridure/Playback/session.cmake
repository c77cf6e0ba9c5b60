# The recorded-video side of a device session: the CXDIManage members that open the playback
# connection, send play commands, ask for record ranges, run event searches and take the
# plug-in's search notifications. The class is declared in Session/XDIManage.h, which only
# forward-declares the engine types; these members use the engine whole. The session's vtable
# (session_manage) names them, and the engine (playback_engine) calls back into them, so the three
# libraries still reference each other at link time.
ruridure_add_app_library(session_playback
    SOURCES
        XDIManagePlayback.cpp
        XDIManagePlaybackControl.cpp
        XDIManageSearch.cpp
        XDIManageSearchNotify.cpp
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS
        session_manage
        playback_engine
        session_resolver
        database_core
        basis_messages
        basis_threads
        Vistaro
        Qt5::Network
        Qt5::Widgets)
# Let the linker see the cycle often enough when the program lists every library once.
set_target_properties(session_playback PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
