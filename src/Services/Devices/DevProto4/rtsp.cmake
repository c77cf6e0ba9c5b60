# The RTSP/RTP/SDP client stack of the camera plug-in, as a static library so that tests and
# the plug-in itself link the same code. The parsers (SDP, RTP and its depacketisers, JPEG
# header rebuild, H.264 parameter sets, RTSP responses and interleaved frames) never touch a
# socket; RTSP4 drives them over one connection.
ruridure_add_library(devproto4_rtsp STATIC
    SOURCES
        DecodeMjpeg.cpp
        DecodeMjpeg.h
        H264Parameters.cpp
        H264Parameters.h
        RTP4.cpp
        RTP4.h
        RTSP4.cpp
        RTSP4.h
        RTSPWire.cpp
        RTSPWire.h
        SDP.cpp
        SDP.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS devices_bytes devices_framework devices_parametersets basis_text Qt5::Core Qt5::Network)
set_target_properties(devproto4_rtsp PROPERTIES POSITION_INDEPENDENT_CODE ON)
