# An ONVIF camera's session with the real camera plug-in and the tests' ONVIF device: its events
# and checks go to the device service's port.
ruridure_add_test(tst_onvifsession LABEL session TIMEOUT 120
    SOURCES tst_onvifsession.cpp ../onvif/OnvifTestDevice.cpp ../onvif/OnvifTestDevice.h
    LINKS session_registry Qt5::Network)
add_dependencies(tst_onvifsession DevProto4 Onvif ruridure_data)
