# The Setup window: its tab bar, the Devices, User, Event and Backup tabs and the backup panels.
ruridure_add_app_library(setup_window
    SOURCES
        BackupWidgetDlg.cpp
        BackupWidgetDlg.h
        SetupDlg.cpp
        SetupDlg.h
        SetupTab.cpp
        SetupTab.h
    PUBLIC_LINKS
        setup_device
        user_editor
        policy_editor
        setup_framework
        config_hub
        database_core
        ruridure_widgets
        Qt5::Widgets
        Qt5::Sql
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
