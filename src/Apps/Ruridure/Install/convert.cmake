# Discovered devices into device records, and the login check every registration path shares.
ruridure_add_app_library(install_convert
    SOURCES
        DeviceConverter.cpp
        DeviceConverter.h
        InstallLog.cpp
        InstallLog.h
    PUBLIC_LINKS
        device_records
        device_modellist
        basis_http
        DevFinder
        Qt5::Core
        Qt5::Network
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
