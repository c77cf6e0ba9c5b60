# The tree rows: status icons and states, the row painter's cells and badges.
ruridure_add_test(tst_treeitems LABEL trees
    SOURCES tst_treeitems.cpp TreesTestHub.h
    LINKS trees)
add_dependencies(tst_treeitems RezeziveD2)

# The device, group and favourites trees offscreen over a real configuration database.
ruridure_add_test(tst_sidetrees LABEL trees
    SOURCES tst_sidetrees.cpp TreesTestHub.h
    LINKS trees)
add_dependencies(tst_sidetrees RezeziveD2)

# Real drags under Xvfb and openbox between the three trees in edit mode, onto a drop target as a
# display panel reads it, and from a second process (pxdragsource) onto every tree.
ruridure_add_test(tst_treedrags LABEL trees XVFB_WM TIMEOUT 300
    SOURCES tst_treedrags.cpp TreesTestHub.h
    LINKS trees)
add_dependencies(tst_treedrags RezeziveD2 pxdragsource)

# The real program under Xvfb and openbox: the Devices section's order and count from the stored
# devices, the rows' icons and colours after a status pass, a drop and a double click that play
# the camera, the disconnect that closes it, the disabled camera's double click that takes no
# tile, the web page through BROWSER, the device order stored by a drag in edit mode only and kept
# over a restart, a level-1 user's drag that stores nothing, a whole-screen favourite's run, its
# startup setting and its deletion, the group drags stored in edit mode only.
ruridure_add_test(tst_treesprogram LABEL trees XVFB_WM TIMEOUT 600
    SOURCES tst_treesprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_treesprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)

# The map section over a real configuration database: rows, move rules, the stored arrangement.
ruridure_add_test(tst_maptree LABEL trees
    SOURCES tst_maptree.cpp TreesTestHub.h
    LINKS trees)
add_dependencies(tst_maptree RezeziveD2)

# The Map section in the real program under Xvfb and openbox: moves stored in edit mode only, a
# group refused inside its own child, "Delete".
ruridure_add_test(tst_maptreeprogram LABEL trees XVFB_WM TIMEOUT 400
    SOURCES tst_maptreeprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_maptreeprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)

# The decoder tree offscreen over a real configuration database, its Channel Reset against the
# protocol device in decoder mode.
ruridure_add_test(tst_decodertree LABEL trees PEER
    SOURCES tst_decodertree.cpp TreesTestHub.h
    LINKS trees)
add_dependencies(tst_decodertree RezeziveD2)

# The real program under Xvfb and openbox with decoders played by the protocol device in decoder
# mode: the Decoder section's menus, Channel Reset reaching the decoder, the web page, Load File
# from a decoder tile through the storage dialog, the decoder order stored by a drag in edit mode.
ruridure_add_test(tst_decodertreeprogram LABEL trees XVFB_WM PEER TIMEOUT 600
    SOURCES tst_decodertreeprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_decodertreeprogram ruridure RezeziveD2 Ledgerix DevProto6 NVSDK NVNetwork Vistaro ruridure_data
    ruridure_translations)
