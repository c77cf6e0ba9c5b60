# What the live panel's tile menus and mouse PTZ decide, apart from the panel: the entries of the
# tile menu for a tile, device and user, the device web page address, the PTZ speeds and
# directions of a drag, and the panel's link to the shell's PTZ mapping and recordings.
ruridure_add_app_library(live_tilemenus
    SOURCES
        LivePtzSteering.cpp
        LivePtzSteering.h
        LiveShellLink.cpp
        LiveShellLink.h
        LiveTileMenuModel.cpp
        LiveTileMenuModel.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS config_hub Qt5::Network)

# Handing the live panel's PTZ actions to the device sessions.
ruridure_add_app_library(live_ptz
    SOURCES
        LivePtzSender.cpp
        LivePtzSender.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS live_tilemenus session_registry session_manage)
