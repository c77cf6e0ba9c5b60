# The Setup window over a copy beside the live hub, the main panel's apply and the backup files.
ruridure_add_test(tst_setupwindow LABEL setup TIMEOUT 180
    SOURCES tst_setupwindow.cpp
    LINKS setup_window mainframe_mainpanel shell_window Qt5::Widgets)
add_dependencies(tst_setupwindow RezeziveD2)
