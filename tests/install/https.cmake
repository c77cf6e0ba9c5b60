# Registration of devices that answer only HTTPS, against the broadcast responder and lighttpd over
# TLS in the test's device namespace.
ruridure_add_test(tst_searchhttps LABEL install NETNS NETNS_DEVICES 3 TIMEOUT 180
    SOURCES tst_searchhttps.cpp
    LINKS install_search Qt5::Widgets Qt5::Network)
add_dependencies(tst_searchhttps RezeziveD2 ruridure_data)

# Device Search in the real program: the namespaces and an X server with openbox in the client one.
ruridure_add_test(tst_searchprogram LABEL install NETNS NETNS_DEVICES 4 XVFB_WM TIMEOUT 600
    SOURCES tst_searchprogram.cpp
    LINKS basis_password Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_searchprogram ruridure RezeziveD2 Ledgerix ruridure_data ruridure_translations
    onvif_device_runner)
