# The manual registration window offscreen with the skin plug-in; Load and Test Connection against
# lighttpd's Digest device server, the SDK searcher's read (with the device SDK beside the test) and
# the ONVIF read against the tests' ONVIF device.
ruridure_add_test(tst_manualregister LABEL install PEER TIMEOUT 180
    SOURCES tst_manualregister.cpp ../onvif/OnvifTestDevice.cpp ../onvif/OnvifTestDevice.h
    LINKS install_manual Qt5::Widgets Qt5::Network)
add_dependencies(tst_manualregister RezeziveD2 NVSDK NVNetwork)

# The same window under Xvfb and openbox: where its pop-ups open and that it stays in place.
ruridure_add_test(tst_manualregisterx LABEL install XVFB_WM TIMEOUT 180
    SOURCES tst_manualregisterx.cpp
    LINKS install_manual Qt5::Widgets)
add_dependencies(tst_manualregisterx RezeziveD2)
