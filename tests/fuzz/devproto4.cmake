# The camera plug-in's parsers of network input: RTSP responses and the interleaved stream,
# session descriptions, and RTP with every depacketiser.
set(_devproto4_dir "${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto4")
set(_devproto4_includes "${_devproto4_dir}" "${PROJECT_SOURCE_DIR}/src/Services/Devices")
ruridure_add_fuzzer(fuzz_rtspresponse
    SOURCES
        fuzz_rtspresponse.cpp
        ${_devproto4_dir}/RTSPWire.cpp
        ${_devproto4_dir}/SDP.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Bytes/Base64.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/Digest.cpp
    INCLUDES ${_devproto4_includes}
    LINKS Qt5::Core)
ruridure_add_fuzzer(fuzz_sdp
    SOURCES
        fuzz_sdp.cpp
        ${_devproto4_dir}/SDP.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Bytes/Base64.cpp
    INCLUDES ${_devproto4_includes}
    LINKS Qt5::Core)
ruridure_add_fuzzer(fuzz_rtpdepacketize
    SOURCES
        fuzz_rtpdepacketize.cpp
        ${_devproto4_dir}/RTP4.cpp
        ${_devproto4_dir}/SDP.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Bytes/Base64.cpp
        ${_devproto4_dir}/DecodeMjpeg.cpp
        ${_devproto4_dir}/H264Parameters.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/ParameterSetTable.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/RbspBitReader.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/XDIRecords.cpp
    INCLUDES ${_devproto4_includes}
    LINKS Qt5::Core)
