# The small widgets of the playback controls offscreen.
ruridure_add_test(tst_pbctrlwidgets LABEL playback
    SOURCES tst_pbctrlwidgets.cpp
    LINKS playback_ctrlwidgets Qt5::Widgets)
add_dependencies(tst_pbctrlwidgets RezeziveD2)

# The frameless pop-ups and the search calendar in real windows under Xvfb and openbox: title
# drags read back with xwininfo, the closing keys, and a screenshot of the recorded days.
ruridure_add_test(tst_pbctrlwindows LABEL playback XVFB_WM TIMEOUT 180
    SOURCES tst_pbctrlwindows.cpp
    LINKS playback_controls Qt5::Widgets)
add_dependencies(tst_pbctrlwindows RezeziveD2)
