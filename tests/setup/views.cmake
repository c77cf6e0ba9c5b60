# The setup device tree view and the device-group tree, offscreen with the skin.
ruridure_add_test(tst_setupviews LABEL setup
    SOURCES tst_setupviews.cpp
    LINKS setup_views Qt5::Widgets)
add_dependencies(tst_setupviews RezeziveD2)
# The Devices page over a real configuration copy, against lighttpd playing the devices.
ruridure_add_test(tst_setupdevicepage LABEL setup PEER TIMEOUT 240
    SOURCES tst_setupdevicepage.cpp
    LINKS setup_device Qt5::Widgets Qt5::Network)
add_dependencies(tst_setupdevicepage RezeziveD2)
# The firmware upgrade window and table against the skeleton plug-in's call log.
ruridure_add_test(tst_setupupgrade LABEL setup TIMEOUT 120
    SOURCES tst_setupupgrade.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/session
    LINKS setup_device Qt5::Widgets Qt5::Xml)
add_dependencies(tst_setupupgrade RezeziveD2 DevProtoSkeleton)
# The Devices page in a real window under X with openbox, driven by xdotool.
ruridure_add_test(tst_setuppagedesktop LABEL setup XVFB_WM TIMEOUT 120
    SOURCES tst_setuppagedesktop.cpp
    LINKS setup_device Qt5::Widgets Qt5::Network)
add_dependencies(tst_setuppagedesktop RezeziveD2)
# HTTPS devices on certificates of their own: asked at registration, kept, and held to, against lighttpd.
ruridure_add_test(tst_setupdevicetrust LABEL setup PEER TIMEOUT 240
    SOURCES tst_setupdevicetrust.cpp
    LINKS setup_device basis_pins Qt5::Widgets Qt5::Network)
add_dependencies(tst_setupdevicetrust RezeziveD2)
# The Devices page deleted after the program's end released the discovery facade (sanitized).
ruridure_add_test(tst_setuppagefinder LABEL setup LABELS asan
    SOURCES tst_setuppagefinder.cpp
    LINKS setup_device Qt5::Widgets)
add_dependencies(tst_setuppagefinder RezeziveD2)
# The Devices page deleted while its own login check waits for the device, a web one or a Type B
# recorder through the device SDK (sanitized), and the check of a device that offers only Basic.
ruridure_add_test(tst_setuppagecheck LABEL setup LABELS asan PEER TIMEOUT 120
    SOURCES tst_setuppagecheck.cpp
    LINKS setup_device Qt5::Widgets Qt5::Network)
add_dependencies(tst_setuppagecheck RezeziveD2 NVSDK NVNetwork)
