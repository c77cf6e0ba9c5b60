# The playback control's time-line widgets: the time line (scene, view, painted scale, export
# range), the recording bars, the scroll bar and its items, and the thumbnail items.
ruridure_add_app_library(playback_timeline
    SOURCES
        DeviceRecinfoView.cpp
        DeviceRecinfoView.h
        ScrollGraphicsView.cpp
        ScrollGraphicsView.h
        ThumbnailItem.cpp
        ThumbnailItem.h
        TimeLineBKGraphicsItem.cpp
        TimeLineBKGraphicsItem.h
        TimeLineExportRangeItem.cpp
        TimeLineExportRangeItem.h
        TimeLineGraphicsView.cpp
        TimeLineGraphicsView.h
        TimeLineItems.cpp
        TimeLineItems.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS
        playback_control
        playback_ctrlwidgets
        ruridure_widgets
        config_hub
        Qt5::Widgets)
