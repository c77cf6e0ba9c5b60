# The thumbnail decoder: one encoded frame from the device into a small BGRA picture.
ruridure_add_app_library(playback_thumbnail
    SOURCES
        ThumbnailDecoder.cpp
        ThumbnailDecoder.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS
        PkgConfig::FFMPEG
        Qt5::Core
        vistaro_headers)
