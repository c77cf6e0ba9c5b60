# The setup tree header and base painter, the setup device tree model with its filter, its cell
# painter and the state icons.
ruridure_add_app_library(setup_trees
    SOURCES
        CmnSetupTreeHeaderView.cpp
        CmnSetupTreeHeaderView.h
        CmnSetupTreeStyledItemDelegate.cpp
        CmnSetupTreeStyledItemDelegate.h
        SetupDeviceTreeImageItem.cpp
        SetupDeviceTreeImageItem.h
        SetupDeviceTreeItemDelegate.cpp
        SetupDeviceTreeItemDelegate.h
        SetupDeviceTreeModel.cpp
        SetupDeviceTreeModel.h
    PUBLIC_LINKS
        setup_tables # the headers' shared base
        setup_container
        config_hub
        device_records
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
