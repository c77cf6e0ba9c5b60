# The Devices page: its trees, registration, removal, login probe and the firmware poller.
ruridure_add_app_library(setup_device
    SOURCES
        DeviceRegisterGroupDlg.cpp
        DeviceRegisterGroupDlg.h
        PollingCameraStatus.cpp
        PollingCameraStatus.h
    PUBLIC_LINKS
        setup_framework
        setup_views
        session_manage
        config_hub
        device_records
        basis_http
        DevFinder
        ruridure_widgets
        Qt5::Widgets
        Qt5::Network
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
