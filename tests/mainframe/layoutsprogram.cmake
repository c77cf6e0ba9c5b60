# The side panel, the layout picker, pages and custom layouts in the program itself under Xvfb and
# openbox, driven by xdotool, seen with import, its stored layouts read with sqlite3 and xmllint,
# a stored camera on the tests' RTSP server; and the wall after an idle logout (a minute's wait).
ruridure_add_test(tst_layoutsprogram LABEL mainframe XVFB_WM TIMEOUT 1200
    SOURCES tst_layoutsprogram.cpp
    LINKS shell_window mainframe_mainpanel config_hub database_core Qt5::Network
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_layoutsprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data ruridure_translations)
