# The real program under Xvfb and openbox with the test recorder, registered through Setup.
ruridure_add_test(tst_rztprogram LABEL devproto3 XVFB_WM TIMEOUT 900
    SOURCES tst_rztprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_rztprogram ruridure RezeziveD2 Ledgerix DevProto3 DevProto6 NVSDK NVNetwork Vistaro ruridure_data widgetprobe
    ruridure_translations)
