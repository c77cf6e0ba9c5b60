# The test recorder under the program's device session: its pushed events reach the device event
# manager, its web server gives the camera titles.
ruridure_add_test(tst_rztsession LABEL devproto3 PEER TIMEOUT 120 SOURCES tst_rztsession.cpp
    LINKS session_manage)
add_dependencies(tst_rztsession DevProto3)
