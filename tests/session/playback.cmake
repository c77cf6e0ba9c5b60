# The recorded-video side of the session: the decode-worker base of the playback stream.
ruridure_add_test(tst_xdiplayback LABEL session
    SOURCES tst_xdiplayback.cpp
    LINKS session_playback)

# The session's playback connection, play commands and searches against a plug-in that records
# each call with its record.
ruridure_add_library(xdiplaybackplugin MODULE
    SOURCES plugins/xdiplaybackplugin.cpp plugins/xdiplaybackplugin.h
    INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/plugins"
    LINKS devices_framework Qt5::Core)
ruridure_add_test(tst_xdimanageplayback LABEL session
    SOURCES tst_xdimanageplayback.cpp SessionTestSupport.h
    INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/plugins"
    LINKS session_playback Qt5::Xml)
add_dependencies(tst_xdimanageplayback xdiplaybackplugin)

# Recorded playback end to end through the recorded test plug-in, lighttpd's search CGI and the
# RTSP server's replay mount, into an offscreen display panel.
ruridure_add_test(tst_recordedplayback LABEL session PEER TIMEOUT 300
    SOURCES tst_recordedplayback.cpp
    LINKS session_playback mainframe_disppanel Qt5::Widgets)
add_dependencies(tst_recordedplayback DevProtoRecorded)

# A recorder's record ranges, thumbnails, event pages and lost search connection end to end
# through the same plug-in and servers, with the activity log read back with sqlite3.
ruridure_add_test(tst_recordedsearch LABEL session PEER TIMEOUT 300
    SOURCES tst_recordedsearch.cpp
    LINKS session_playback)
add_dependencies(tst_recordedsearch DevProtoRecorded)
