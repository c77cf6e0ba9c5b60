# Microphone and speaker of the live wall offscreen: pop-ups, shared volume and mute.
ruridure_add_test(tst_liveaudio LABEL live
    SOURCES tst_liveaudio.cpp
    LINKS live_panel)
add_dependencies(tst_liveaudio RezeziveD2)
# The same pop-up in windows of an X server with openbox, driven by xdotool, read by xwininfo.
ruridure_add_test(tst_liveaudiox LABEL live XVFB_WM TIMEOUT 180
    SOURCES tst_liveaudiox.cpp
    LINKS live_panel)
add_dependencies(tst_liveaudiox RezeziveD2)
