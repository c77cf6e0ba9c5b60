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
# The live panel's tile menus, PTZ menu and tile actions offscreen, on a configuration database of
# the test's own, with the skeleton plug-in behind the devices' sessions.
ruridure_add_test(tst_livepanelmenus LABEL live
    SOURCES tst_livepanelmenus.cpp LiveTestShellLink.h
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS live_panel)
add_dependencies(tst_livepanelmenus DevProtoSkeleton RezeziveD2)
# Mouse PTZ under X with openbox: an xdotool drag on a tile in PTZ mode reaches the skeleton
# plug-in's XDILIVE_DoPTZAction with the drag's directions and speeds, then a stop.
ruridure_add_test(tst_liveptzdrag LABEL live XVFB_WM
    SOURCES tst_liveptzdrag.cpp LiveTestShellLink.h
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS live_panel)
add_dependencies(tst_liveptzdrag DevProtoSkeleton RezeziveD2)
