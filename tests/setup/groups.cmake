# The device group dialog and the Devices page's group buttons over a real copy, offscreen.
ruridure_add_test(tst_setupgroups LABEL setup TIMEOUT 120
    SOURCES tst_setupgroups.cpp
    LINKS setup_device Qt5::Widgets)
add_dependencies(tst_setupgroups RezeziveD2)
# The Devices page's context-menu actions on registered devices, against lighttpd.
ruridure_add_test(tst_setupmaintenance LABEL setup PEER TIMEOUT 180
    SOURCES tst_setupmaintenance.cpp
    LINKS setup_device Qt5::Widgets Qt5::Network)
add_dependencies(tst_setupmaintenance RezeziveD2)
