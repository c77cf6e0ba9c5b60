# The map, map group, map item and item group records, and the map item document.
ruridure_add_app_library(emap_records
    SOURCES
        MapItemDocument.cpp
        MapItemDocument.h
        MapRecords.cpp
        MapRecords.h
    PUBLIC_LINKS Qt5::Core Qt5::Xml
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
