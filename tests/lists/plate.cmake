# The plate-recognition hit list and gate table offscreen.
ruridure_add_test(tst_lprtblview LABEL lists
    SOURCES tst_lprtblview.cpp
    LINKS lists_plate Qt5::Widgets)
add_dependencies(tst_lprtblview RezeziveD2)
