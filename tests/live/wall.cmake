# The live wall under Xvfb and openbox: a tree drag and a connect request show a stored camera of
# the real RTSP server; the layout picks its stream; another program's drop is refused.
ruridure_add_test(tst_livewall LABEL live XVFB_WM TIMEOUT 400
    SOURCES tst_livewall.cpp
    LINKS live_panel session_registry Qt5::Widgets)
add_dependencies(tst_livewall RezeziveD2 DevProto4 Vistaro ruridure_data pxdragsource)
