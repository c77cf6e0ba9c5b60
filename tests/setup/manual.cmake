# "Add Device" and "Device Modify" in the Setup window a main panel opens, and its Save into the
# live hub and the database (sqlite3), with RTSP cameras on the tests' RTSP server.
ruridure_add_test(tst_setupmanualregister LABEL setup PEER TIMEOUT 180
    SOURCES tst_setupmanualregister.cpp
    LINKS setup_window mainframe_mainpanel shell_window Qt5::Widgets)
add_dependencies(tst_setupmanualregister RezeziveD2)
