# The decoder tab of the real program under Xvfb and openbox: "Add DEC" from the tab menu of the
# main window, the administrator logged in.
ruridure_add_test(tst_decoderprogram LABEL decoder XVFB_WM TIMEOUT 300
    SOURCES tst_decoderprogram.cpp
    LINKS Qt5::Gui
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_decoderprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data ruridure_translations)
