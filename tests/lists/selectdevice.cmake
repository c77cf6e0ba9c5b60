# The device picker table offscreen.
ruridure_add_test(tst_selectdevicetblview LABEL lists
    SOURCES tst_selectdevicetblview.cpp
    LINKS lists_selectdevice Qt5::Widgets)
add_dependencies(tst_selectdevicetblview RezeziveD2)
