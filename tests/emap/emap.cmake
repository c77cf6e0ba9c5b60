# The map item document: path look-up, stored forms and completion from the default.
ruridure_add_test(tst_mapdocument LABEL emap
    SOURCES tst_mapdocument.cpp
    LINKS emap_records)

# The map controller over the process's hub and a real configuration database.
ruridure_add_test(tst_mapcommander LABEL emap
    SOURCES tst_mapcommander.cpp MapTestHub.h
    LINKS map_view)
add_dependencies(tst_mapcommander RezeziveD2)

# The map items and their parts offscreen.
ruridure_add_test(tst_mapitems LABEL emap
    SOURCES tst_mapitems.cpp MapTestHub.h
    LINKS map_view)
add_dependencies(tst_mapitems RezeziveD2)

# The map view offscreen: clustering, filters, zoom, the mini-map and the stores of edit mode.
ruridure_add_test(tst_mapview LABEL emap
    SOURCES tst_mapview.cpp MapTestHub.h
    LINKS map_view)
add_dependencies(tst_mapview RezeziveD2)

# The map view in a window of its own under Xvfb and openbox, driven by xdotool.
ruridure_add_test(tst_mapwindow LABEL emap XVFB_WM TIMEOUT 300
    SOURCES tst_mapwindow.cpp MapTestHub.h
    LINKS map_view
    DEFINES TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(tst_mapwindow RezeziveD2)

# The map, map-group and item-group dialogs offscreen, and the map tree adding through them.
ruridure_add_test(tst_mapdialogs LABEL emap
    SOURCES tst_mapdialogs.cpp MapTestHub.h
    LINKS map_view)
add_dependencies(tst_mapdialogs RezeziveD2)

# The map window's parts offscreen: event dock, preview, properties dock, side panel and bars.
ruridure_add_test(tst_mapdocks LABEL emap
    SOURCES tst_mapdocks.cpp MapTestHub.h
    LINKS map_view)
add_dependencies(tst_mapdocks RezeziveD2)

# The map view's menu, actions and event alerts offscreen.
ruridure_add_test(tst_mapactions LABEL emap
    SOURCES tst_mapactions.cpp MapTestHub.h
    LINKS map_view)
add_dependencies(tst_mapactions RezeziveD2)

# The map window in the real program under Xvfb with openbox: a map dragged from the map tree onto
# the Map tab's window, a camera from the device tree placed in edit mode, its motion's alert window.
ruridure_add_test(tst_mapprogram LABEL emap XVFB_WM TIMEOUT 400
    SOURCES tst_mapprogram.cpp ../onvif/OnvifTestDevice.cpp ../onvif/OnvifTestDevice.h
    LINKS config_hub database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_mapprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
