# The reader of the outside parking-gate database (read only) and its records.
ruridure_add_app_library(database_vorta
    SOURCES
        VortaDatabase.cpp
        VortaDatabase.h
        VortaStruct.h
    PUBLIC_LINKS database_binding Qt5::Core Qt5::Sql)
