# The display object's tiles, painted offscreen; the audio output against a PulseAudio null sink.
ruridure_add_test(tst_vistarodisplay LABEL vistaro
    SOURCES tst_vistarodisplay.cpp
    LINKS Vistaro vistaro_tileconvert)
# The tile converter's planes, lines and tiles against the scaler's; its vector code reads past
# lines' ends by design (label asan).
ruridure_add_test(tst_tileconverter LABEL vistaro LABELS asan
    SOURCES tst_tileconverter.cpp
    LINKS vistaro_tileconvert)
ruridure_add_test(tst_vistaroaudio LABEL vistaro PEER TIMEOUT 120
    SOURCES tst_vistaroaudio.cpp
    LINKS Vistaro Qt5::Network)
# Tile controls, marks and the surface's gestures, offscreen.
ruridure_add_test(tst_vistarotiles LABEL vistaro
    SOURCES tst_vistarotiles.cpp
    LINKS Vistaro)
# The fisheye dewarp against FFmpeg's v360 references.
ruridure_add_test(tst_fisheyedewarp LABEL vistaro
    SOURCES tst_fisheyedewarp.cpp
    LINKS Vistaro Qt5::Gui)
# Analytics overlays drawn into pictures.
ruridure_add_test(tst_vistarooverlay LABEL vistaro
    SOURCES tst_vistarooverlay.cpp
    LINKS Vistaro Qt5::Gui)
# The instant-playback face of a tile: buttons, the one-hour bar and its cursor, offscreen.
ruridure_add_test(tst_vistaroinstplay LABEL vistaro
    SOURCES tst_vistaroinstplay.cpp
    LINKS Vistaro)
# The same bar's cursor dragged by xdotool in a window of an X server of its own.
ruridure_add_test(tst_vistarotimebarx LABEL vistaro XVFB TIMEOUT 120
    SOURCES tst_vistarotimebarx.cpp
    LINKS Vistaro Qt5::Widgets)
