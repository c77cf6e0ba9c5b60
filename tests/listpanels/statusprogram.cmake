# The status tab of the real program under Xvfb and openbox: three cameras stored beforehand (one
# connected, one unreachable, one refused), "Add Status" from the tab bar, the counters after a
# poller pass, the logout icons, and the CSV file through Qt's save dialog.
ruridure_add_test(tst_statusprogram LABEL listpanels XVFB_WM TIMEOUT 400
    SOURCES tst_statusprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_statusprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
