# The camera plug-in's entry points and live object, in process (the test links the entry
# file's object, so its functions are called directly).
ruridure_add_test(tst_cameraplugin LABEL devproto4
    SOURCES tst_cameraplugin.cpp $<TARGET_OBJECTS:devproto4_entry>
    LINKS devproto4_live)

# The stream gauge fed and read from two threads at once.
ruridure_add_test(tst_streamgauge LABEL devproto4 LABELS asan
    SOURCES tst_streamgauge.cpp
    LINKS devproto4_live)

# From the program's side, against a camera made of the RTSP server and the tests' ONVIF device.
ruridure_add_test(tst_cameralive LABEL devproto4 PEER TIMEOUT 240
    SOURCES
        tst_cameralive.cpp
        CameraTestSupport.h
        ../onvif/OnvifTestDevice.cpp
        ../onvif/OnvifTestDevice.h
    LINKS session_adapters Qt5::Network ${CMAKE_DL_LIBS}
    DEFINES DEVPROTO4_PLUGIN="$<TARGET_FILE:DevProto4>")
add_dependencies(tst_cameralive DevProto4)

# The camera's ONVIF event stream against the tests' ONVIF device, in process.
ruridure_add_test(tst_cameraevents LABEL devproto4 TIMEOUT 120
    SOURCES
        tst_cameraevents.cpp
        ../onvif/OnvifTestDevice.cpp
        ../onvif/OnvifTestDevice.h
    LINKS devproto4_live Qt5::Network)

# The device checker with a short interval, in process.
ruridure_add_test(tst_devicechecker LABEL devproto4 PEER TIMEOUT 1200
    SOURCES
        tst_devicechecker.cpp
        CameraTestSupport.h
        ../onvif/OnvifTestDevice.cpp
        ../onvif/OnvifTestDevice.h
    LINKS devproto4_live Qt5::Network)

# What the plug-in exports (nm -D).
add_test(NAME check_devproto4_exports
    COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/check_exports.sh" "$<TARGET_FILE:DevProto4>")
set_tests_properties(check_devproto4_exports PROPERTIES LABELS devproto4 FIXTURES_REQUIRED built)

# A host program without a QCoreApplication that loads the built plug-in: XDICreate refuses
# there, and the host exits instead of hanging in XDIClose.
add_executable(hostwithoutapp hostwithoutapp.cpp)
target_link_libraries(hostwithoutapp PRIVATE devices_interface Qt5::Core)
ruridure_add_test(tst_hostwithoutapp LABEL devproto4
    SOURCES tst_hostwithoutapp.cpp
    DEFINES
        HOST_WITHOUT_APP="$<TARGET_FILE:hostwithoutapp>"
        DEVPROTO4_PLUGIN="$<TARGET_FILE:DevProto4>")
add_dependencies(tst_hostwithoutapp hostwithoutapp DevProto4)

# The live object in process against the RTSP server: Status figures while the program takes no
# frames, and a delimiter-led stream that changes its size.
ruridure_add_test(tst_camerafigures LABEL devproto4 PEER TIMEOUT 180
    SOURCES
        tst_camerafigures.cpp
        CameraTestSupport.h
    LINKS devproto4_live Qt5::Network)
