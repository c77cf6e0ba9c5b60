# The manual registration's Zovero look-up client.
ruridure_add_app_library(install_zovero
    SOURCES
        ZoveroLookup.cpp
        ZoveroLookup.h
        ZoveroLookupLog.h
        ZoveroLookupParse.cpp
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS device_records basis_zovero Qt5::Network)
