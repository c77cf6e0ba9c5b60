# What a device session does with its plug-in's live messages, events and frames, and its live
# streams, against the skeleton plug-in and a real activity log file.
ruridure_add_test(tst_xdimanagelive LABEL session TIMEOUT 180
    SOURCES tst_xdimanagelive.cpp SessionTestSupport.h
    LINKS session_manage)
add_dependencies(tst_xdimanagelive DevProtoSkeleton Vistaro)
