# The operator's path through the real program under X with openbox: cameras registered through
# Setup's own dialogs (RTSP by hand, ONVIF by Load) and watched on Live 1, before and after a restart.
ruridure_add_test(tst_operatorpath LABEL setup LABELS operator PEER XVFB_WM TIMEOUT 900
    SOURCES tst_operatorpath.cpp
    LINKS Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_operatorpath ruridure RezeziveD2 Ledgerix DevProto4 Vistaro Onvif ruridure_data
    ruridure_translations onvif_device_runner)
# An operator's day across features: the four kinds of device registered through Setup, an event
# policy saved, the recorders kept, a loss and return, a restart.
ruridure_add_test(tst_operatorday LABEL setup LABELS operator PEER XVFB_WM TIMEOUT 1500
    SOURCES tst_operatorday.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_operatorday ruridure RezeziveD2 Ledgerix DevProto3 DevProto4 DevProto6 NVSDK NVNetwork Vistaro
    Onvif ruridure_data ruridure_translations onvif_device_runner widgetprobe)
