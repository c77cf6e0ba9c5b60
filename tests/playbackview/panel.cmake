# The playback panel offscreen: construction, rights, placements, layouts, pages, fisheye slots,
# fisheye PTZ ticks, the shared speaker mute and the control bar's texts.
ruridure_add_test(tst_playbackpanel LABEL playbackview
    SOURCES tst_playbackpanel.cpp
    LINKS playbackview_panel)
add_dependencies(tst_playbackpanel RezeziveD2)
