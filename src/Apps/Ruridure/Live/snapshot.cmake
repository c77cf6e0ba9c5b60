# Tile and wall snapshots of the live panel: the proposed file, the save dialog's filter and the
# write in the format the chosen name names.
ruridure_add_app_library(live_snapshot
    SOURCES
        LiveSnapshot.cpp
        LiveSnapshot.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS ruridure_widgets Qt5::Widgets)
