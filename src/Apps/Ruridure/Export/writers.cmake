# The clip writers of an export: the captured-frame record, the media file writer and the
# per-channel MP4 writer over it, and the own-format clip writer. The session's clip
# stream writes through them.
ruridure_add_app_library(export_writers
    SOURCES
        FFFileWriter.cpp
        FFFileWriter.h
        FFFileWriterScan.cpp
        Mp4Export.cpp
        Mp4Export.h
        NVRExport.cpp
        NVRExport.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS config_hub device_records PkgConfig::FFMPEG Qt5::Core)
