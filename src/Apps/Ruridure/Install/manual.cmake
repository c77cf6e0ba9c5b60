# The manual registration window ("Add Device" and "Device Modify" of the Setup device page): its
# fields, Load, Test Connection and OK over the conversion family and the Zovero look-up.
ruridure_add_app_library(install_manual
    SOURCES
        ManualRegisterActions.cpp
        ManualRegisterDlg.cpp
        ManualRegisterDlg.h
    PUBLIC_LINKS
        install_search
        install_convert
        install_zovero
        setup_container
        config_hub
        DevFinder
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
