# The live streams of a device session: the stream base with its render targets (the panels it
# draws into, by the interface RenderTarget.h declares), and the live stream that buffers, paces,
# decodes and draws a channel's frames and carries two-way audio.
ruridure_add_app_library(session_livestream
    SOURCES
        LiveStream.cpp
        LiveStream.h
        ParameterSetKeeper.cpp
        ParameterSetKeeper.h
        RenderTarget.h
        XDILiveStream.cpp
        XDILiveStream.h
        XDILiveStreamAudio.cpp
    PUBLIC_LINKS
        session_manage
        session_codecs
        session_streamdata
        session_timer
        devices_parametersets
        session_appservices
        config_hub
        basis_audio
        basis_threads
        Vistaro
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
