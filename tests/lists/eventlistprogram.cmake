# The live event list in the real program under Xvfb with openbox, on an ONVIF camera of the real
# RTSP server and the tests' ONVIF device: rows without a tile, a row dragged onto a tile, "Live",
# a stored "Popup" policy in EVENTOUT, a logout that empties the list, the policy's pop-up (its own
# main-path session, its stream selector, its video dragged onto a tile), the event tab with its
# snap copy and full screen.
ruridure_add_test(tst_eventlistprogram LABEL lists XVFB_WM TIMEOUT 900
    SOURCES tst_eventlistprogram.cpp ../onvif/OnvifTestDevice.cpp ../onvif/OnvifTestDevice.h
    LINKS config_hub database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_eventlistprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
