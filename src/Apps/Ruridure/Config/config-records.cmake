# The favourite record.
ruridure_add_app_library(config_records
    SOURCES
        FavoriteStruct.cpp
        FavoriteStruct.h
    PUBLIC_LINKS Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
