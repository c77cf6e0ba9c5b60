# The media file writer's start-code scan of a key frame.
ruridure_add_fuzzer(fuzz_keyframescan
    SOURCES
        fuzz_keyframescan.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Export/FFFileWriterScan.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Export
    LINKS Qt5::Core)

# The playback stream's media-record builder over the plug-in's frame headers.
ruridure_add_fuzzer(fuzz_mediarecord
    SOURCES
        fuzz_mediarecord.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Playback/MediaRecord.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/XDIRecords.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Playback ${PROJECT_SOURCE_DIR}/src/Services/Devices
             ${PROJECT_SOURCE_DIR}/src/platform
    LINKS Qt5::Core)

# The thumbnail decoder over frames of arbitrary bytes in each of its codecs.
ruridure_add_fuzzer(fuzz_thumbnaildecoder
    SOURCES
        fuzz_thumbnaildecoder.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Playback/ThumbnailDecoder.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Playback ${PROJECT_SOURCE_DIR}/src/platform
    LINKS PkgConfig::FFMPEG Qt5::Core)

# The live stream's keeper of the last parameter sets, over the plug-in's frames.
ruridure_add_fuzzer(fuzz_parametersetkeeper
    SOURCES
        fuzz_parametersetkeeper.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Session/ParameterSetKeeper.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/ParameterSetTable.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/RbspBitReader.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/XdiStreamData2.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/XDIRecords.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Session ${PROJECT_SOURCE_DIR}/src/Services/Devices
    LINKS Qt5::Core)
