# The Device Search table and window, offscreen with the skin plug-in; nothing is shown that searches.
ruridure_add_test(tst_devicesearch LABEL install
    SOURCES tst_devicesearch.cpp
    LINKS install_search Qt5::Widgets)
add_dependencies(tst_devicesearch RezeziveD2)

# Discovery, registration (with the wizard) and maintenance against the broadcast responder and
# three lighttpd device servers in the test's device namespace.
ruridure_add_test(tst_searchregistration LABEL install NETNS NETNS_DEVICES 3 TIMEOUT 240
    SOURCES tst_searchregistration.cpp
    LINKS install_search Qt5::Widgets)
add_dependencies(tst_searchregistration RezeziveD2 ruridure_data)

# ONVIF search and registration through the prompt against the tests' ONVIF device.
ruridure_add_test(tst_searchonvif LABEL install NETNS NETNS_DEVICES 2 TIMEOUT 180
    SOURCES tst_searchonvif.cpp
    LINKS install_search Qt5::Widgets)
add_dependencies(tst_searchonvif RezeziveD2 ruridure_data onvif_device_runner)
