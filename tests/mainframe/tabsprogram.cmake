# Tabs and detached windows of the real program under Xvfb and openbox, a camera stored in its
# configuration database on the tests' RTSP server, a user logged in.
ruridure_add_test(tst_tabsprogram LABEL mainframe XVFB_WM TIMEOUT 600
    SOURCES tst_tabsprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_tabsprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data ruridure_translations)
