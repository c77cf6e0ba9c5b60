ruridure_add_test(tst_favoritemanager LABEL config
    SOURCES tst_favoritemanager.cpp
    LINKS config_hub)

ruridure_add_test(tst_preferencefile LABEL config
    SOURCES tst_preferencefile.cpp
    LINKS config_hub)

ruridure_add_test(tst_logoinfo LABEL config
    SOURCES tst_logoinfo.cpp
    LINKS config_hub)
# Reads the delivered branding file from the program folder.
add_dependencies(tst_logoinfo ruridure_data)

# The hub against real SQLite files in a temporary work folder; starts itself as a second process.
ruridure_add_test(tst_globalconfig LABEL config
    SOURCES tst_globalconfig.cpp HubTestSupport.h
    LINKS config_hub
    TIMEOUT 600)
add_dependencies(tst_globalconfig ruridure_data)
