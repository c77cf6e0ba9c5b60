# libOnvif against the tests' own loopback ONVIF device (in process, on its own thread).
ruridure_add_test(tst_onvif LABEL onvif TIMEOUT 240
    SOURCES
        OnvifTestDevice.cpp
        OnvifTestDevice.h
        tst_onvif.cpp
    LINKS Onvif Qt5::Network)

# The test device as a program of its own, with a WS-Discovery responder, for the discovery
# library's tests in a device namespace.
add_executable(onvif_device_runner OnvifTestDevice.cpp OnvifTestDevice.h onvif_device_runner.cpp)
target_link_libraries(onvif_device_runner PRIVATE Qt5::Core Qt5::Network)
