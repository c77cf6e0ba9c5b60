# The small widgets of the playback controls offscreen.
ruridure_add_test(tst_pbctrlwidgets LABEL playback
    SOURCES tst_pbctrlwidgets.cpp
    LINKS playback_ctrlwidgets Qt5::Widgets)
add_dependencies(tst_pbctrlwidgets RezeziveD2)
