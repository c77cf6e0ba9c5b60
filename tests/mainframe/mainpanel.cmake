# The main panel's frame, side panel, window modes and the removal of detached panels.
ruridure_add_test(tst_mainpanel LABEL mainframe
    SOURCES tst_mainpanel.cpp
    LINKS mainframe_mainpanel shell_window)
add_dependencies(tst_mainpanel RezeziveD2)

# Detached windows under Xvfb and openbox: drag out, dock back, window modes read with xwininfo.
ruridure_add_test(tst_mainpanelwindows LABEL mainframe XVFB_WM TIMEOUT 300
    SOURCES tst_mainpanelwindows.cpp
    LINKS mainframe_mainpanel shell_window)
add_dependencies(tst_mainpanelwindows RezeziveD2)

# The Setup copy's SQL imports through the main panel into the live configuration database.
ruridure_add_test(tst_setupimport LABEL mainframe
    SOURCES tst_setupimport.cpp
    LINKS mainframe_mainpanel shell_window)
add_dependencies(tst_setupimport RezeziveD2)
