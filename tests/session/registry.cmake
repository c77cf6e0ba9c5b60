# The session registry with real sessions over a real configuration hub.
ruridure_add_test(tst_xdimanager LABEL session
    SOURCES tst_xdimanager.cpp SessionTestSupport.h
    LINKS session_registry)
add_dependencies(tst_xdimanager DevProtoSkeleton)
