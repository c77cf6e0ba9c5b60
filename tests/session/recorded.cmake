# DevProtoRecorded: the camera plug-in's search and export objects, recorded-data client and
# RTSP session manager behind the search and export families, loaded through the session's
# adapters against the tests' lighttpd search CGI and the RTSP server's replay mount.
ruridure_add_library(DevProtoRecorded MODULE
    OUTPUT_NAME DevProtoRecorded
    SOURCES
        plugins/devprotorecorded.cpp
        plugins/RecordedCommands.h
    INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/plugins"
    LINKS devproto4_search)
devices_framework_export_interface(DevProtoRecorded)
ruridure_add_test(tst_recordedplugin LABEL session PEER TIMEOUT 240
    SOURCES tst_recordedplugin.cpp
    INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/plugins"
    LINKS session_adapters Qt5::Network)
add_dependencies(tst_recordedplugin DevProtoRecorded)
