# The playback control's time-line widgets: recording bars, the scroll bar and its items, and the
# thumbnail items.
ruridure_add_app_library(playback_timeline
    SOURCES
        DeviceRecinfoView.cpp
        DeviceRecinfoView.h
        ScrollGraphicsView.cpp
        ScrollGraphicsView.h
        ThumbnailItem.cpp
        ThumbnailItem.h
        TimeLineItems.cpp
        TimeLineItems.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS
        playback_control
        ruridure_widgets
        config_hub
        Qt5::Widgets)
