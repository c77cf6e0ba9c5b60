# Tile-menu entries by tile, device and user; the web page address; PTZ speeds and directions.
ruridure_add_test(tst_livetilemenumodel LABEL live
    SOURCES tst_livetilemenumodel.cpp
    LINKS live_tilemenus)
ruridure_add_test(tst_liveptzsteering LABEL live
    SOURCES tst_liveptzsteering.cpp
    LINKS live_tilemenus)
# PTZ actions of the live panel reaching the skeleton plug-in through a real device session.
ruridure_add_test(tst_liveptzsender LABEL live
    SOURCES tst_liveptzsender.cpp LiveTestShellLink.h
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS live_panel)
add_dependencies(tst_liveptzsender DevProtoSkeleton)
