# The database frame: the binding of the database access library, the configuration database
# with its schema, migration and informations table, the activity log and the event database.
# The table operations of the other tables add their sources to database_core from their own
# fragments (target_sources), which sort after this one.
ruridure_add_app_library(database_binding
    SOURCES
        LedgerixBinding.cpp
        LedgerixBinding.h
    PUBLIC_LINKS ledgerix_headers Qt5::Core Qt5::Sql
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
# The library is loaded by file name at run time; whatever links the binding needs it built beside it.
add_dependencies(database_binding Ledgerix)

ruridure_add_app_library(database_core
    SOURCES
        ActiveLogDatabase.cpp
        ActiveLogDatabase.h
        ActiveLogStruct.h
        ConfigDatabase.cpp
        ConfigDatabase.h
        ConfigDatabaseImport.cpp
        ConfigDatabaseInformations.cpp
        ConfigDatabaseMigration.cpp
        ConfigDatabaseSchema.cpp
        ConfigDatabaseSchema.h
        ConfigImportScript.cpp
        ConfigImportScript.h
        EventDatabase.cpp
        EventDatabase.h
        SystemInfoStruct.h
    PUBLIC_LINKS database_binding Qt5::Core Qt5::Sql
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
