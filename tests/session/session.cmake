# The device session against the skeleton plug-in, bound by name through the test's own catalogue.
ruridure_add_test(tst_xdimanage LABEL session
    SOURCES tst_xdimanage.cpp SessionTestSupport.h
    LINKS session_manage)
add_dependencies(tst_xdimanage DevProtoSkeleton)

# The HTTP probes of connect, against a real lighttpd with Digest logins.
ruridure_add_test(tst_xdimanageprobe LABEL session PEER
    SOURCES tst_xdimanageprobe.cpp SessionTestSupport.h
    LINKS session_manage)
add_dependencies(tst_xdimanageprobe DevProtoSkeleton)

# Device and camera titles over HTTP, against lighttpd's Digest device server and the skeleton.
ruridure_add_test(tst_cameratitles LABEL session PEER
    SOURCES tst_cameratitles.cpp SessionTestSupport.h
    LINKS session_manage)
add_dependencies(tst_cameratitles DevProtoSkeleton)
