# The Setup window's "User" tab: the users page with its user table (one model per group) and user-group
# tree, the add and modify dialogs and their tabs.
ruridure_add_app_library(user_editor
    SOURCES
        UserGroupTreeView.cpp
        UserGroupTreeView.h
        UserTblView.cpp
        UserTblView.h
        AuthTblView.cpp
        AuthTblView.h
        UserAuthorityDlg.cpp
        UserAuthorityDlg.h
        UserNameDlgs.cpp
        UserNameDlgs.h
        UserAllowPages.cpp
        UserAllowPages.h
        AddUserDlgs.cpp
        AddUserDlgs.h
        UserRegisterDlg.cpp
        UserRegisterDlg.h
    PUBLIC_LINKS
        config_hub
        policy_records
        setup_views
        setup_tables
        setup_container
        setup_framework
        setup_kit # the skin of the name field
        lists_tablebase # column widths by weight
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
