# Screen favourites through the real program under Xvfb and openbox: the first login's default
# tabs, a default favourite, the restore favourite captured at the close and brought back,
# favourites made through the favourite section's dialogs.
ruridure_add_test(tst_favoritesprogram LABEL mainframe XVFB_WM TIMEOUT 900
    SOURCES tst_favoritesprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Xml Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_favoritesprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data ruridure_translations)
