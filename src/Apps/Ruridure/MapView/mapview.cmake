# The map view of a map window: its controller, the map items and their parts, the scene, the
# mini-map and the view with its clustering, zoom and access modes.
ruridure_add_app_library(map_view
    SOURCES
        GraphicsBases.cpp
        GraphicsBases.h
        KeyMapGraphicsView.cpp
        KeyMapGraphicsView.h
        KeyMapItems.cpp
        KeyMapItems.h
        MapCommander.cpp
        MapCommander.h
        MapDialogs.cpp
        MapDialogs.h
        MapDialogEditor.cpp
        MapDialogEditor.h
        MapDeviceRangeItem.cpp
        MapDeviceRangeItem.h
        MapGraphicsBaseItem.cpp
        MapGraphicsBaseItem.h
        MapGraphicsItems.cpp
        MapGraphicsItems.h
        MapGraphicsScene.cpp
        MapGraphicsScene.h
        MapGraphicsView.cpp
        MapGraphicsView.h
        MapGraphicsViewCluster.cpp
        MapGraphicsViewZoom.cpp
        MapGroupMembers.h
        MapImageLimits.cpp
        MapImageLimits.h
        MapItemGroupDialog.cpp
        MapItemGroupDialog.h
        MapItemPrimitives.cpp
        MapItemPrimitives.h
        MapViewLog.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src
    PUBLIC_LINKS live_quickview trees config_hub emap_records device_records session_registry ruridure_widgets
        Qt5::Widgets Qt5::Xml)
