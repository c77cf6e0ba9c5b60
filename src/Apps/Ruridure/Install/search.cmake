# The Device Search window with its registration, wizard, IP assignment and maintenance.
ruridure_add_app_library(install_search
    SOURCES
        AddDeviceDlg.cpp
        AddDeviceDlg.h
        AssignIpDlg.cpp
        AssignIpDlg.h
        DiscoveryActions.cpp
        DiscoveryDlg.cpp
        DiscoveryDlg.h
        DiscoveryHost.h
    PUBLIC_LINKS
        setup_kit
        install_convert
        install_table
        setup_container
        config_hub
        DevFinder
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
