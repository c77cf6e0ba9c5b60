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
# The search connection's receive steps with the real manager (never connected), and the POS
# filter parser.
ruridure_add_fuzzer(fuzz_rztsearchreceive
    SOURCES
        fuzz_rztsearchreceive.cpp
        ${devproto3_dir}/DevProto3Log.cpp
        ${devproto3_dir}/EventTypeMap.cpp
        ${devproto3_dir}/RztConnection.cpp
        ${devproto3_dir}/RztNetworkThread.cpp
        ${devproto3_dir}/RztDeliveryGate.cpp
        ${devproto3_dir}/RztPacket.cpp
        ${devproto3_dir}/RztReceiveLoop.cpp
        ${devproto3_dir}/RztSearchCmdManager.cpp
        ${devproto3_dir}/RztSearchEvents.cpp
        ${devproto3_dir}/RztSearchHits.cpp
        ${devproto3_dir}/RztSearchRecords.cpp
        ${devproto3_dir}/RztSearchWire.cpp
        ${devices_dir}/Framework/Digest.cpp
        ${devices_dir}/Framework/IOService.cpp
        ${devices_dir}/Framework/XDIWaitGraph.cpp
        ${devices_dir}/Framework/XDIRecords.cpp
    INCLUDES ${devproto3_dir} ${devices_dir}
    DEFINES ASIO_STANDALONE
    LINKS Qt5::Core Threads::Threads)
# The live object (never connected) behind its main live connection's and its event connection's
# receive steps: events, VA metadata and VCA blocks, camera status and the channel-status document.
ruridure_add_fuzzer(fuzz_rztliveobject
    SOURCES
        fuzz_rztliveobject.cpp
        ${devproto3_dir}/DevProto3Log.cpp
        ${devproto3_dir}/EventTypeMap.cpp
        ${devproto3_dir}/RztConnection.cpp
        ${devproto3_dir}/RztNetworkThread.cpp
        ${devproto3_dir}/RztDeliveryGate.cpp
        ${devproto3_dir}/RztEventCmdManager.cpp
        ${devproto3_dir}/RztLiveCmdManager.cpp
        ${devproto3_dir}/RztLiveUIThread.cpp
        ${devproto3_dir}/RztLiveWire.cpp
        ${devproto3_dir}/RztLocrlyAnswer.cpp
        ${devproto3_dir}/RztLocrlyCmdManager.cpp
        ${devproto3_dir}/RztPacket.cpp
        ${devproto3_dir}/RztReceiveLoop.cpp
        ${devproto3_dir}/RztStreamRecord.cpp
        ${devproto3_dir}/XDILive.cpp
        ${devproto3_dir}/XDILiveEvents.cpp
        ${devproto3_dir}/XDILiveStatus.cpp
        ${devproto3_dir}/XDILiveVca.cpp
        ${devices_dir}/Framework/CameraHandlerManager.cpp
        ${devices_dir}/Framework/Digest.cpp
        ${devices_dir}/Framework/IOService.cpp
        ${devices_dir}/Framework/XDIWaitGraph.cpp
        ${devices_dir}/Framework/PairStringRead.cpp
        ${devices_dir}/Framework/XDILiveCamera.cpp
        ${devices_dir}/Framework/XDIParams.cpp
        ${devices_dir}/Framework/XDIRecords.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/LocrlyPacket.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/SerializationInfo.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/XML.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/XmlSerializer.cpp
    INCLUDES ${devproto3_dir} ${devices_dir}
    DEFINES ASIO_STANDALONE
    LINKS Qt5::Core Qt5::Network Qt5::Xml Threads::Threads)
# The Locrly look-up service's answer.
ruridure_add_fuzzer(fuzz_rztlocrlyanswer
    SOURCES
        fuzz_rztlocrlyanswer.cpp
        ${devproto3_dir}/RztLocrlyAnswer.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/LocrlyPacket.cpp
    INCLUDES ${devproto3_dir}
    LINKS Qt5::Core Qt5::Network)
# The export connection's receive steps with the real manager (never connected): the login answer,
# the information text, second-user answers, the overlap table, the size and the frames.
ruridure_add_fuzzer(fuzz_rztexportreceive
    SOURCES
        fuzz_rztexportreceive.cpp
        ${devproto3_dir}/DevProto3Log.cpp
        ${devproto3_dir}/EventTypeMap.cpp
        ${devproto3_dir}/RztConnection.cpp
        ${devproto3_dir}/RztNetworkThread.cpp
        ${devproto3_dir}/RztDeliveryGate.cpp
        ${devproto3_dir}/RztExportCmdManager.cpp
        ${devproto3_dir}/RztExportWire.cpp
        ${devproto3_dir}/RztPacket.cpp
        ${devproto3_dir}/RztReceiveLoop.cpp
        ${devproto3_dir}/RztSearchWire.cpp
        ${devproto3_dir}/RztStreamRecord.cpp
        ${devices_dir}/Framework/Digest.cpp
        ${devices_dir}/Framework/IOService.cpp
        ${devices_dir}/Framework/XDIWaitGraph.cpp
        ${devices_dir}/Framework/XDIRecords.cpp
    INCLUDES ${devproto3_dir} ${devices_dir}
    DEFINES ASIO_STANDALONE
    LINKS Qt5::Core Threads::Threads)
# The setup connection's receive steps during a firmware upload (the real manager, never
# connected): the type-17 answers.
ruridure_add_fuzzer(fuzz_rztsetupreceive
    SOURCES
        fuzz_rztsetupreceive.cpp
        ${devproto3_dir}/DevProto3Log.cpp
        ${devproto3_dir}/EventTypeMap.cpp
        ${devproto3_dir}/RztConnection.cpp
        ${devproto3_dir}/RztNetworkThread.cpp
        ${devproto3_dir}/RztDeliveryGate.cpp
        ${devproto3_dir}/RztPacket.cpp
        ${devproto3_dir}/RztReceiveLoop.cpp
        ${devproto3_dir}/RztSetupCmdManager.cpp
        ${devproto3_dir}/RztSetupWire.cpp
        ${devices_dir}/Framework/Digest.cpp
        ${devices_dir}/Framework/IOService.cpp
        ${devices_dir}/Framework/XDIWaitGraph.cpp
    INCLUDES ${devproto3_dir} ${devices_dir}
    DEFINES ASIO_STANDALONE
    LINKS Qt5::Core Threads::Threads)
# The export size's side connection reading the recorder's four answers.
ruridure_add_fuzzer(fuzz_rztexportsize
    SOURCES
        fuzz_rztexportsize.cpp
        ${devproto3_dir}/DevProto3Log.cpp
        ${devproto3_dir}/EventTypeMap.cpp
        ${devproto3_dir}/RztConnection.cpp
        ${devproto3_dir}/RztNetworkThread.cpp
        ${devproto3_dir}/RztDeliveryGate.cpp
        ${devproto3_dir}/RztExportSizeQuery.cpp
        ${devproto3_dir}/RztExportWire.cpp
        ${devproto3_dir}/RztPacket.cpp
        ${devproto3_dir}/RztReceiveLoop.cpp
        ${devproto3_dir}/RztSearchWire.cpp
        ${devices_dir}/Framework/Digest.cpp
        ${devices_dir}/Framework/IOService.cpp
        ${devices_dir}/Framework/XDIWaitGraph.cpp
    INCLUDES ${devproto3_dir} ${devices_dir}
    DEFINES ASIO_STANDALONE
    LINKS Qt5::Core Threads::Threads)
# The firmware-version reader of the recorder's web port, on a loopback connection.
ruridure_add_fuzzer(fuzz_rztfwversion
    SOURCES
        fuzz_rztfwversion.cpp
        ${devproto3_dir}/DevProto3Log.cpp
        ${devproto3_dir}/EventTypeMap.cpp
        ${devproto3_dir}/RztConnection.cpp
        ${devproto3_dir}/RztNetworkThread.cpp
        ${devproto3_dir}/RztDeliveryGate.cpp
        ${devproto3_dir}/RztLiveCmdManager.cpp
        ${devproto3_dir}/RztLiveWire.cpp
        ${devproto3_dir}/RztPacket.cpp
        ${devproto3_dir}/RztReceiveLoop.cpp
        ${devproto3_dir}/RztStreamRecord.cpp
        ${devices_dir}/Framework/Digest.cpp
        ${devices_dir}/Framework/IOService.cpp
        ${devices_dir}/Framework/PairStringRead.cpp
        ${devices_dir}/Framework/XDIRecords.cpp
        ${devices_dir}/Framework/XDIWaitGraph.cpp
    INCLUDES ${devproto3_dir} ${devices_dir}
    DEFINES ASIO_STANDALONE
    LINKS Qt5::Core Threads::Threads)
