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
# The microphone's pop-up in the program itself under Xvfb with openbox.
ruridure_add_test(tst_livevolumeprogram LABEL live XVFB_WM TIMEOUT 300
    SOURCES tst_livevolumeprogram.cpp
    LINKS Qt5::Gui Qt5::Widgets
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_livevolumeprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
# The operator's talk-back over one recorder channel on a live wall's tile and in an event pop-up,
# through the recorder's session on the skeleton plug-in, with PulseAudio's null source as the
# microphone.
ruridure_add_test(tst_livetalkback LABEL live PEER TIMEOUT 180
    SOURCES tst_livetalkback.cpp LiveTestShellLink.h
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS live_quickview)
add_dependencies(tst_livetalkback DevProtoSkeleton RezeziveD2 Vistaro)
