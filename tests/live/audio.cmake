# Microphone and speaker of the live wall offscreen: pop-ups, shared volume and mute.
ruridure_add_test(tst_liveaudio LABEL live
    SOURCES tst_liveaudio.cpp
    LINKS live_panel)
add_dependencies(tst_liveaudio RezeziveD2)
# The same pop-ups of two walls, each a window of its own, on an X server with openbox: driven by
# xdotool, placed as xwininfo reads them back.
ruridure_add_test(tst_livevolumex LABEL live XVFB_WM TIMEOUT 180
    SOURCES tst_livevolumex.cpp
    LINKS live_panel)
add_dependencies(tst_livevolumex RezeziveD2)
