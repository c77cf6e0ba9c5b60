# The setup device tree view with its models per group, and the device-group tree.
ruridure_add_app_library(setup_views
    SOURCES
        GroupTreeView.cpp
        GroupTreeView.h
        SetupDeviceTreeView.cpp
        SetupDeviceTreeView.h
        ViewRepaint.cpp
        ViewRepaint.h
    PUBLIC_LINKS
        setup_trees
        setup_container
        device_records
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
# The firmware upgrade table: rows by device GUID with a progress cell.
ruridure_add_app_library(setup_upgrade
    SOURCES
        UpgradeTblView.cpp
        UpgradeTblView.h
    PUBLIC_LINKS
        setup_tables
        device_records
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
