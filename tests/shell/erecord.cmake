# Emergency recording: the registry, the recording session and stream against the skeleton
# plug-in, the start's refusals and the reactions to a recording's end (activity log read back
# with sqlite3), and the start from the event worker's policy action against a logout, a second
# start and a preferences store on the GUI thread.
ruridure_add_test(tst_erecord LABEL shell TIMEOUT 180
    SOURCES tst_erecord.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/session
    LINKS shell_erecord shell_events Qt5::Xml)
add_dependencies(tst_erecord DevProtoSkeleton Ledgerix)
# The main window's emergency-recording marks on its display panels.
ruridure_add_test(tst_shellerecordwindow LABEL shell
    SOURCES tst_shellerecordwindow.cpp
    LINKS shell_window mainframe_mainpanel)
add_dependencies(tst_shellerecordwindow RezeziveD2 Ledgerix)
