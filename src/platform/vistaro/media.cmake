# The decoder and audio-encoder entry points of libVistaro, which the device-protocol plug-ins
# resolve by name (they never link the library). Decoding and encoding go through FFmpeg.
target_sources(Vistaro PRIVATE
    AudioEncoder.cpp
    AudioEncoder.h
    DecoderInterface.h
    EncoderInterface.h
    FFmpegLog.cpp
    FFmpegLog.h
    MediaApi.cpp
    MediaApi.h
    MediaDecoder.cpp
    MediaDecoder.h
    MediaTypes.h
    RepeatedLines.h
    ScalerFormat.h)
target_link_libraries(Vistaro PRIVATE PkgConfig::FFMPEG)
