# The Device Search window with its registration, wizard, login prompt, IP assignment and maintenance.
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
        InstallSkin.cpp
        InstallSkin.h
        LoginQuestionDlg.cpp
        LoginQuestionDlg.h
    PUBLIC_LINKS
        install_convert
        install_table
        setup_container
        config_hub
        DevFinder
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
