# The table operations of the configuration database: devices, device groups, users and user
# groups, layouts, favourites, bookmarks, event policies and maps. They are members of the
# configuration database object, so they build into its library.
target_sources(database_core
    PRIVATE
        BookmarkStruct.h
        ConfigDatabaseBookmarks.cpp
        ConfigDatabaseDevices.cpp
        ConfigDatabaseEventPolicy.cpp
        ConfigDatabaseGroups.cpp
        ConfigDatabaseLayouts.cpp
        ConfigDatabaseMaps.cpp
        ConfigDatabaseUsers.cpp
        ConfigTableSupport.cpp
        ConfigTableSupport.h)
target_link_libraries(database_core
    PUBLIC
        basis_password
        device_favorites
        device_layouts
        device_records
        emap_records
        policy_records)
