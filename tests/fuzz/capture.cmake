# The stream capture library's payload parsers, each over packets cut from the input, and its
# tunnel input (interleaved stream and RTSP replies), and its reply reader on a socket.
foreach(_capture_fuzzer fuzz_h264payload fuzz_jpegpayload fuzz_mpeg4payload fuzz_capturestream fuzz_capturereply)
    ruridure_add_fuzzer(${_capture_fuzzer}
        SOURCES
            ${_capture_fuzzer}.cpp
            ${PROJECT_SOURCE_DIR}/src/capture/Base64.cpp
            ${PROJECT_SOURCE_DIR}/src/capture/BaseDev.cpp
            ${PROJECT_SOURCE_DIR}/src/capture/BaseRTP.cpp
            ${PROJECT_SOURCE_DIR}/src/capture/Containers.cpp
            ${PROJECT_SOURCE_DIR}/src/capture/RTPCodec.cpp
            ${PROJECT_SOURCE_DIR}/src/capture/RTPStream.cpp
            ${PROJECT_SOURCE_DIR}/src/capture/SockUtil.cpp
            ${PROJECT_SOURCE_DIR}/src/capture/Thread.cpp
        INCLUDES ${PROJECT_SOURCE_DIR}/src
        LINKS Qt5::Core)
endforeach()
