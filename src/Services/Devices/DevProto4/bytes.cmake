# The byte buffer and Base64 (with the framework's MD5) that the RTSP stack and the PTZ library (src/pantilt) share:
# one position-independent static library, so that no source is compiled twice.
ruridure_add_library(devproto4_bytes STATIC
    SOURCES
        Base64.cpp
        Base64.h
        Buffer.cpp
        Buffer.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS devices_md5 Qt5::Core)
set_target_properties(devproto4_bytes PROPERTIES POSITION_INDEPENDENT_CODE ON)
