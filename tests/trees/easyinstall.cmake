# Smart Discovery in the device tree offscreen over a real configuration database, with lighttpd as
# a device's web server for the retry.
ruridure_add_test(tst_treeeasyinstall LABEL trees PEER TIMEOUT 300
    SOURCES tst_treeeasyinstall.cpp TreesTestHub.h
    LINKS trees Qt5::Network)
add_dependencies(tst_treeeasyinstall RezeziveD2)

# Smart Discovery in the real program, in the client namespace of tests/peers/netns.sh on an X
# server of its own with openbox: the broadcast responder, three cameras' lighttpd servers and the
# RTSP server in the device namespace.
ruridure_add_test(tst_treeeasyinstallprogram LABEL trees NETNS NETNS_DEVICES 3 XVFB_WM TIMEOUT 600
    SOURCES tst_treeeasyinstallprogram.cpp
    LINKS basis_password Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_treeeasyinstallprogram ruridure RezeziveD2 Ledgerix DevProto4 DevProto6 Vistaro ruridure_data
    ruridure_translations)
