# Easy install: the timed engine, its device logins and items, and its login dialog. Below the
# side-panel trees, which drive it.
ruridure_add_app_library(install_easy
    SOURCES
        EasyInstall/EasyInstall.cpp
        EasyInstall/EasyInstall.h
        EasyInstall/EasyInstallEx.cpp
        EasyInstall/EasyInstallEx.h
        EasyInstall/EasyInstallLog.h
        EasyInstall/EasyInstallLogin.cpp
        EasyInstall/EasyInstallLogin.h
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src
    PUBLIC_LINKS install_convert DevFinder config_hub device_records ruridure_widgets basis_http Qt5::Widgets Qt5::Network)

# The manual registration's Zovero look-up client.
ruridure_add_app_library(install_zovero
    SOURCES
        ZoveroLookup.cpp
        ZoveroLookup.h
        ZoveroLookupLog.h
        ZoveroLookupParse.cpp
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS device_records basis_zovero Qt5::Network)
