# What a device session does with its plug-in's live messages, events and frames, and its live
# streams, against the skeleton plug-in and a real activity log file; callers that meet during an
# open against a plug-in whose open waits at a gate that the test opens.
ruridure_add_library(xdiopengateplugin MODULE
    SOURCES plugins/xdiopengateplugin.cpp
    LINKS Qt5::Core)
ruridure_add_test(tst_xdimanagelive LABEL session TIMEOUT 180
    SOURCES tst_xdimanagelive.cpp SessionTestSupport.h
    LINKS session_manage mainframe_disppanel)
add_dependencies(tst_xdimanagelive DevProtoSkeleton Vistaro xdiopengateplugin)

# The live path end to end: a camera stored in a real configuration database, the registry, the
# camera plug-in, a real lighttpd behind Digest and the real GStreamer RTSP server, two tiles of
# an offscreen display panel, and the activity log read back from its file.
ruridure_add_test(tst_livepath LABEL session PEER TIMEOUT 300
    SOURCES tst_livepath.cpp livestream/LiveStreamFixture.h
    LINKS session_registry mainframe_disppanel)
add_dependencies(tst_livepath DevProto4 Vistaro ruridure_data)

# What a device session passes its plug-in when it opens and closes live streams, read back
# from the skeleton plug-in's call log.
ruridure_add_test(tst_xdimanagestreams LABEL session TIMEOUT 180
    SOURCES tst_xdimanagestreams.cpp SessionTestSupport.h
    LINKS session_manage)
add_dependencies(tst_xdimanagestreams DevProtoSkeleton Vistaro)
