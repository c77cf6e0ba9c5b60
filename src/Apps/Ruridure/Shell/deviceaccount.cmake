# The default device login: read from the settings and handed to the device records and the
# discovery library.
ruridure_add_app_library(shell_deviceaccount
    SOURCES
        DeviceAccount.cpp
        DeviceAccount.h
    PUBLIC_LINKS
        device_records
        DevFinder
        basis_password
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
