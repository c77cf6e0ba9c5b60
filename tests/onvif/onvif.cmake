# libOnvif against the tests' own loopback ONVIF device (in process, on its own thread).
ruridure_add_test(tst_onvif LABEL onvif TIMEOUT 240
    SOURCES
        OnvifTestDevice.cpp
        OnvifTestDevice.h
        tst_onvif.cpp
    LINKS Onvif Qt5::Network)
