# The setup device tree view and the device-group tree, offscreen with the skin.
ruridure_add_test(tst_setupviews LABEL setup
    SOURCES tst_setupviews.cpp
    LINKS setup_views Qt5::Widgets)
add_dependencies(tst_setupviews RezeziveD2)
