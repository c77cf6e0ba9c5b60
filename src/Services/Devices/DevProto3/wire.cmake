# The RZT framing, the receive loop and the live connection's requests and answers as bytes,
# with the event-type maps: functions that never touch a socket, linked by the plug-in, its
# tests and its fuzz targets.
ruridure_add_library(devproto3_wire STATIC
    SOURCES
        EventTypeMap.cpp
        EventTypeMap.h
        RztExportWire.cpp
        RztExportWire.h
        RztLiveWire.cpp
        RztLiveWire.h
        RztLocrlyAnswer.cpp
        RztLocrlyAnswer.h
        RztMasks.h
        RztPacket.cpp
        RztPacket.h
        RztReceiveLoop.cpp
        RztReceiveLoop.h
        RztSearchHits.cpp
        RztSearchHits.h
        RztSearchWire.cpp
        RztSearchWire.h
        RztSetupWire.cpp
        RztSetupWire.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS devices_framework devices_md5 basis_zovero Qt5::Core)
set_target_properties(devproto3_wire PROPERTIES POSITION_INDEPENDENT_CODE ON)
