# The program's adapters for the decoder and audio-encoder families of a plug-in.
ruridure_add_app_library(session_codecs
    SOURCES
        XDIDecoderAdapter.cpp
        XDIDecoderAdapter.h
        XDIEncoderAdapter.cpp
        XDIEncoderAdapter.h
    PUBLIC_LINKS session_adapters Qt5::Core)
