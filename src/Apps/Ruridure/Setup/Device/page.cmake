# The Devices page: its trees, registration, removal, login probe, the firmware poller and the
# firmware upgrade window.
ruridure_add_app_library(setup_device
    SOURCES
        AddGroupDlg.cpp
        AddGroupDlg.h
        ConfigText.cpp
        ConfigText.h
        DeviceMaintenance.cpp
        DeviceRegisterGroupDlg.cpp
        DeviceRegisterGroupDlg.h
        FwUpgradeDlg.cpp
        FwUpgradeDlg.h
        PollingCameraStatus.cpp
        PollingCameraStatus.h
    PUBLIC_LINKS
        setup_framework
        setup_views
        setup_upgrade
        setup_kit
        install_search
        install_manual
        live_quickview
        session_manage
        session_registry
        config_hub
        device_records
        basis_http
        basis_pins
        DevFinder
        ruridure_widgets
        Qt5::Widgets
        Qt5::Network
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
