# What the live panel's tile menus and mouse PTZ decide, apart from the panel: the entries of the
# tile menu for a tile, device and user, the device web page address, the PTZ speeds and
# directions of a drag.
ruridure_add_app_library(live_tilemenus
    SOURCES
        LivePtzSteering.cpp
        LivePtzSteering.h
        LiveTileMenuModel.cpp
        LiveTileMenuModel.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS config_hub Qt5::Network)
