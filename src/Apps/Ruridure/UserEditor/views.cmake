# The users page's user table (one model per group) and user-group tree.
ruridure_add_app_library(user_editor
    SOURCES
        UserGroupTreeView.cpp
        UserGroupTreeView.h
        UserTblView.cpp
        UserTblView.h
    PUBLIC_LINKS
        policy_records
        setup_views
        setup_tables
        setup_container
        ruridure_widgets
        Qt5::Widgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
