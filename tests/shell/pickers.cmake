# The dock title bar, the date-time picker and the device list dialog, offscreen.
ruridure_add_test(tst_shellpickers LABEL shell
    SOURCES tst_shellpickers.cpp
    LINKS pickers ruridure_widgets Qt5::Widgets)
add_dependencies(tst_shellpickers RezeziveD2)
