# The configuration hub: start-up and loading, the entity tables, branding, preferences and the
# favourite XML codec.
ruridure_add_app_library(config_hub
    SOURCES
        ConfigBackupCheck.cpp
        ConfigBackupCheck.h
        FavoriteManager.cpp
        FavoriteManager.h
        FavoriteRights.cpp
        GlobalConfig.cpp
        GlobalConfig.h
        GlobalConfigCompare.cpp
        GlobalConfigDevices.cpp
        GlobalConfigFavorites.cpp
        GlobalConfigImport.cpp
        GlobalConfigLoad.cpp
        GlobalConfigMaps.cpp
        GlobalConfigPreference.cpp
        GlobalConfigUsers.cpp
        HubServices.h
        LogoInfo.cpp
        LogoInfo.h
        PreferenceData.h
        PreferenceFile.cpp
        PreferenceFile.h
    PUBLIC_LINKS
        device_favorites
        database_core
        device_catalogue
        device_layouts
        device_modellist
        device_records
        emap_records
        policy_records
        basis_password
        basis_pins
        basis_xml
        # only for handing the skin to the widget set
        ruridure_widgets
        Qt5::Core
        Qt5::Gui
        Qt5::Sql
        Qt5::Xml
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
