# The side panel's live event list with the real main window, on a camera of the real RTSP server
# and the tests' ONVIF device, under Xvfb for a row dragged onto a tile with xdotool.
ruridure_add_test(tst_eventlistlive LABEL mainframe XVFB TIMEOUT 300
    SOURCES tst_eventlistlive.cpp ../onvif/OnvifTestDevice.cpp ../onvif/OnvifTestDevice.h
    LINKS shell_window mainframe_mainpanel session_manage Qt5::Network)
add_dependencies(tst_eventlistlive RezeziveD2 DevProto4 Vistaro ruridure_data)
