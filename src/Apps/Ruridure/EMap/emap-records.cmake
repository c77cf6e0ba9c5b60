# The map, map group, map item and item group records.
ruridure_add_app_library(emap_records
    SOURCES
        MapRecords.cpp
        MapRecords.h
    PUBLIC_LINKS Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
