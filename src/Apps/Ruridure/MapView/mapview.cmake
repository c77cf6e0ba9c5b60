# The map view of a map window: its controller, the map items and their parts, the scene, the
# mini-map and the view with its clustering, zoom, access modes, menu, drops and alerts; the map window
# with its title and bottom bars and its side docks (events, properties with the preview).
ruridure_add_app_library(map_view
    SOURCES
        DevicePropertyView.cpp
        DevicePropertyView.h
        EventDockWidget.cpp
        EventDockWidget.h
        GraphicsBases.cpp
        GraphicsBases.h
        KeyMapGraphicsView.cpp
        KeyMapGraphicsView.h
        KeyMapItems.cpp
        KeyMapItems.h
        MapCommander.cpp
        MapCommander.h
        MapDeviceRangeItem.cpp
        MapDeviceRangeItem.h
        MapDialogEditor.cpp
        MapDialogEditor.h
        MapDialogs.cpp
        MapDialogs.h
        MapGraphicsBaseItem.cpp
        MapGraphicsBaseItem.h
        MapGraphicsItems.cpp
        MapGraphicsItems.h
        MapGraphicsScene.cpp
        MapGraphicsScene.h
        MapGraphicsView.cpp
        MapGraphicsView.h
        MapGraphicsViewCluster.cpp
        MapGraphicsViewDrops.cpp
        MapGraphicsViewMenu.cpp
        MapGraphicsViewZoom.cpp
        MapGroupMembers.h
        MapImageLimits.cpp
        MapImageLimits.h
        MapItemGroupDialog.cpp
        MapItemGroupDialog.h
        MapItemPrimitives.cpp
        MapItemPrimitives.h
        MapQuickViews.cpp
        MapQuickViews.h
        MapSidePanel.cpp
        MapSidePanel.h
        MapViewLog.h
        MapWidget.cpp
        MapWidget.h
        MapWidgetBars.cpp
        MapWidgetBars.h
        PropertiesDockWidget.cpp
        PropertiesDockWidget.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src
    PUBLIC_LINKS live_quickview live_panel mainframe_mainpanel mainframe_disppanel playback_calendar trees config_hub emap_records device_records session_registry ruridure_widgets
        Qt5::Widgets Qt5::Xml)
