# The device group dialog and the Devices page's group buttons over a real copy, offscreen.
ruridure_add_test(tst_setupgroups LABEL setup TIMEOUT 120
    SOURCES tst_setupgroups.cpp
    LINKS setup_device Qt5::Widgets)
add_dependencies(tst_setupgroups RezeziveD2)
