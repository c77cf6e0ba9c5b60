# Microphone and speaker of the live wall offscreen: pop-ups, shared volume and mute.
ruridure_add_test(tst_liveaudio LABEL live
    SOURCES tst_liveaudio.cpp
    LINKS live_panel)
add_dependencies(tst_liveaudio RezeziveD2)
