# The camera's recorded-data client: the search CGI's framing, readers and walks (SearchWire,
# which never touches a socket), the client with its worker thread and RTSP playback hand-off,
# and the one-shot CGI request helper. Linked into the plug-in.
ruridure_add_library(devproto4_search STATIC
    SOURCES
        CgiRequest.cpp
        CgiRequest.h
        SearchManager.cpp
        SearchManager.h
        SearchWire.cpp
        SearchWire.h
        "${PROJECT_SOURCE_DIR}/src/Services/Devices/Framework/XDISearchRecords.h"
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS devproto4_manager devices_framework Qt5::Network)
set_target_properties(devproto4_search PROPERTIES POSITION_INDEPENDENT_CODE ON)
