# Fisheye views of live tiles offscreen: modes, tile buttons, steering.
ruridure_add_test(tst_livefisheye LABEL live
    SOURCES tst_livefisheye.cpp
    LINKS live_panel)
add_dependencies(tst_livefisheye RezeziveD2)
# Fisheye views of a tile in the program itself under Xvfb with openbox: screenshots against the
# dewarp of the camera's picture.
ruridure_add_test(tst_livefisheyeprogram LABEL live PEER XVFB_WM TIMEOUT 300
    SOURCES tst_livefisheyeprogram.cpp
    LINKS database_core Vistaro Qt5::Widgets Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_livefisheyeprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
