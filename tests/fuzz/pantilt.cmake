# The PTZ library's readers of device input (the CGI reply's end-of-reply rule, the serial device's
# frames) and its composition of serial commands from protocol-file lines.
set(_pantilt_dir "${PROJECT_SOURCE_DIR}/src/pantilt")
set(_pantilt_serial
    ${_pantilt_dir}/HttpReply.cpp
    ${_pantilt_dir}/HttpReply.h
    ${_pantilt_dir}/PTZInterface.cpp
    ${_pantilt_dir}/PTZInterface.h
    ${_pantilt_dir}/QHttpProxyClient.cpp
    ${_pantilt_dir}/QHttpProxyClient.h
    ${_pantilt_dir}/QPanTiltV1.cpp
    ${_pantilt_dir}/QPanTiltV1.h
    ${PROJECT_SOURCE_DIR}/src/Services/Devices/Bytes/Base64.cpp)
ruridure_add_fuzzer(fuzz_ptzreply
    SOURCES fuzz_ptzreply.cpp ${_pantilt_serial}
    INCLUDES "${_pantilt_dir}" "${PROJECT_SOURCE_DIR}/src/Services/Devices"
    LINKS Qt5::Core Qt5::Network)
ruridure_add_fuzzer(fuzz_ptzcommand
    SOURCES fuzz_ptzcommand.cpp ${_pantilt_serial}
    INCLUDES "${_pantilt_dir}" "${PROJECT_SOURCE_DIR}/src/Services/Devices"
    LINKS Qt5::Core Qt5::Network)
# The CGI controller's and the proxy client's receive loops on loopback connections.
ruridure_add_fuzzer(fuzz_ptzreceive
    SOURCES
        fuzz_ptzreceive.cpp
        ${_pantilt_serial}
        ${_pantilt_dir}/QPanTiltV2.cpp
        ${_pantilt_dir}/QPanTiltV2.h
    INCLUDES "${_pantilt_dir}" "${PROJECT_SOURCE_DIR}/src/Services/Devices"
    LINKS Qt5::Core Qt5::Network)
