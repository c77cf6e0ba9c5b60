# The device status list: its cells and status images, its model and search filter, its header
# and the tree view over them.
ruridure_add_app_library(lists_devicelist
    SOURCES
        CommonTreeHeaderView.cpp
        CommonTreeHeaderView.h
        DeviceRowUpdate.h
        DeviceTreeDiscovery.cpp
        DeviceTreeItemDelegate.cpp
        DeviceTreeItemDelegate.h
        DeviceTreeListModel.cpp
        DeviceTreeListModel.h
        DeviceTreeView.cpp
        DeviceTreeView.h
    PUBLIC_LINKS
        lists_tablebase
        events_device
        config_hub
        device_records
        DevFinder
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
