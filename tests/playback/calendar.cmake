# The month calendar offscreen.
ruridure_add_test(tst_vxcalendar LABEL playback
    SOURCES tst_vxcalendar.cpp
    LINKS playback_calendar Qt5::Widgets)
add_dependencies(tst_vxcalendar RezeziveD2)
