# The install skin and the login prompt that the discovery windows, the Devices page and the user
# editor share.
ruridure_add_app_library(setup_kit
    SOURCES
        InstallSkin.cpp
        InstallSkin.h
        LoginQuestionDlg.cpp
        LoginQuestionDlg.h
    PUBLIC_LINKS
        setup_container
        DevFinder
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
