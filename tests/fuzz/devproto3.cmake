# The recorder plug-in's readers of recorder input: the receive loop with the live connection's
# answers (camera status, logs, version and configuration texts) and the login answer.
set(devproto3_dir "${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto3")
set(devices_dir "${PROJECT_SOURCE_DIR}/src/Services/Devices")
ruridure_add_fuzzer(fuzz_rztreceive
    SOURCES
        fuzz_rztreceive.cpp
        ${devproto3_dir}/EventTypeMap.cpp
        ${devproto3_dir}/RztLiveWire.cpp
        ${devproto3_dir}/RztPacket.cpp
        ${devproto3_dir}/RztReceiveLoop.cpp
        ${devices_dir}/Framework/Digest.cpp
        ${devices_dir}/Framework/PairStringRead.cpp
    INCLUDES ${devproto3_dir} ${devices_dir}
    LINKS Qt5::Core)
