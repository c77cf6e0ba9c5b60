# The event-policy editor of the Setup window's "Event" tab: its page, policy table, dialogs and
# weekly schedule grid.
ruridure_add_app_library(policy_editor
    SOURCES
        EventDeviceListDialog.cpp
        EventDeviceListDialog.h
        EventOptionDialogs.cpp
        EventOptionDialogs.h
        EventRegisterDlg.cpp
        EventRegisterDlg.h
        EventScheduleParts.cpp
        EventScheduleParts.h
        EventScheduleTableView.cpp
        EventScheduleTableView.h
        EventSoundDialog.cpp
        EventSoundDialog.h
        EventTargetDialogs.cpp
        EventTargetDialogs.h
        EventTblDelegate.cpp
        EventTblDelegate.h
        EventTblHeaderView.cpp
        EventTblHeaderView.h
        EventTblModel.cpp
        EventTblModel.h
        EventTblNames.cpp
        EventTblView.cpp
        EventTblView.h
    PUBLIC_LINKS
        policy_records
        config_hub
        setup_views
        setup_tables
        setup_container
        setup_framework
        ruridure_widgets
        Qt5::Widgets
        Qt5::Multimedia
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
