# The plate-recognition server setup dialog.
ruridure_add_app_library(plateview_setup
    SOURCES
        LPRSetupDlg.cpp
        LPRSetupDlg.h
    PUBLIC_LINKS
        plateview_settings
        lists_plate
        pickers
        config_hub
        ruridure_widgets
        Qt5::Widgets)
