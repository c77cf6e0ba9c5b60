# The main panel's frame, side panel, window modes and the removal of detached panels.
ruridure_add_test(tst_mainpanel LABEL mainframe
    SOURCES tst_mainpanel.cpp
    LINKS mainframe_mainpanel shell_window)
add_dependencies(tst_mainpanel RezeziveD2)
