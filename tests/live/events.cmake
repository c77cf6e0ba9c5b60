# The live panel's once-a-second tile states and recording watch, offscreen.
ruridure_add_test(tst_liveevents LABEL live
    SOURCES tst_liveevents.cpp
    LINKS live_panel)
add_dependencies(tst_liveevents RezeziveD2)
# Event spots end to end: a stored camera on the real RTSP server and lighttpd.
ruridure_add_test(tst_liveeventspots LABEL live PEER TIMEOUT 300
    SOURCES tst_liveeventspots.cpp
    LINKS live_panel)
add_dependencies(tst_liveeventspots RezeziveD2 DevProto4 ruridure_data)
# A tile of a camera with key frames 15 s apart on the real RTSP server and lighttpd: shown again
# after its tab, a layout or a page took it off screen, it shows it waits for its key frame; no
# "Disconnect" while its frames arrive and it waits for a key frame, one once they stop.
ruridure_add_test(tst_livekeyframewait LABEL live PEER TIMEOUT 300
    SOURCES tst_livekeyframewait.cpp
    LINKS live_panel)
add_dependencies(tst_livekeyframewait RezeziveD2 DevProto4 ruridure_data)
# A tile of a camera with key frames a second apart on the real RTSP server and lighttpd: shown
# again after its tab, a layout or a page took it off screen, it keeps its picture while it waits.
ruridure_add_test(tst_livekeyframeshort LABEL live PEER TIMEOUT 180
    SOURCES tst_livekeyframeshort.cpp
    LINKS live_panel)
add_dependencies(tst_livekeyframeshort RezeziveD2 DevProto4 ruridure_data)
# A tile whose stream brings frames but never a key frame again, on the real RTSP server and
# lighttpd: "Disconnect" once its frames have stood for pictures a few key-frame intervals, within
# minutes however far apart its key frames came (across an outage or not).
ruridure_add_test(tst_livekeyframeless LABEL live PEER TIMEOUT 180
    SOURCES tst_livekeyframeless.cpp
    LINKS live_panel)
add_dependencies(tst_livekeyframeless RezeziveD2 DevProto4 ruridure_data)
# A tile of a camera at one frame a second with key frames 72 s apart, on the real RTSP server
# and lighttpd: no "Disconnect" while it waits more than a minute for a key frame after a tab return.
ruridure_add_test(tst_livekeyframefar LABEL live PEER TIMEOUT 400
    SOURCES tst_livekeyframefar.cpp
    LINKS live_panel)
add_dependencies(tst_livekeyframefar RezeziveD2 DevProto4 ruridure_data)
# A tile of a camera slow to set up its stream (a loopback proxy holds the real RTSP server's first
# answers 5.5 s) or that never answers: no "Disconnect" through the set-up's allowance, one past it
# (whether the panel's wall clock is set back or on meanwhile), and a tile closed and given the
# camera again during the set-up shows its picture.
ruridure_add_test(tst_liveslowsetup LABEL live PEER TIMEOUT 240
    SOURCES tst_liveslowsetup.cpp
    LINKS live_panel)
add_dependencies(tst_liveslowsetup RezeziveD2 DevProto4 ruridure_data)
# The program started with a default favourite whose tile holds a camera slow to set up its stream
# (a loopback proxy holds the RTSP server's first answers 5.5 s) or one that never answers, under
# Xvfb with openbox, the tile seen in screenshots: it waits for its first picture without
# "Disconnect", and says "Disconnect" only once past the set-up's allowance.
ruridure_add_test(tst_liveslowstartprogram LABEL live XVFB_WM TIMEOUT 300
    SOURCES tst_liveslowstartprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_liveslowstartprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
