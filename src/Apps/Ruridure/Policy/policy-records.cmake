# The event policy, user and user group records.
ruridure_add_app_library(policy_records
    SOURCES
        Authority.cpp
        Authority.h
        EventInType.h
        EventOutType.cpp
        EventOutType.h
        EventPolicyStruct.cpp
        EventPolicyStruct.h
        UserGroupStruct.cpp
        UserGroupStruct.h
        UserInfo.h
        UserSaveOrder.cpp
        UserSaveOrder.h
    PUBLIC_LINKS device_records Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
