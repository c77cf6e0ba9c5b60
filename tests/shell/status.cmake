# The device status poller against the skeleton plug-in's sessions, a real configuration
# database (sqlite3) and lighttpd's Digest device server for a recorder's camera titles.
ruridure_add_test(tst_devicestatusmanager LABEL shell PEER TIMEOUT 240
    SOURCES tst_devicestatusmanager.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/session
    LINKS shell_status Qt5::Network)
add_dependencies(tst_devicestatusmanager DevProtoSkeleton Ledgerix ruridure_data)
