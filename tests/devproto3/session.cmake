# The recorder plug-in under the program's device session, against the test recorder: its pushed
# events reach the device event manager.
ruridure_add_test(tst_rztsessionevents LABEL devproto3 PEER TIMEOUT 120 SOURCES tst_rztsessionevents.cpp
    LINKS session_manage)
add_dependencies(tst_rztsessionevents DevProto3)
