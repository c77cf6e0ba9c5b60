# A device's configuration text as the setup pages' firmware poller reads it.
ruridure_add_fuzzer(fuzz_setupconfigtext
    SOURCES
        fuzz_setupconfigtext.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Setup/Device/ConfigText.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    LINKS Qt5::Core)
# The parking-gate settings file as the plate panels load it.
ruridure_add_fuzzer(fuzz_vortasettings
    SOURCES
        fuzz_vortasettings.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Database/LedgerixBinding.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Database/VortaDatabase.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/PlateView/VortaSettingsFile.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/SeedCbc.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/SerializationInfo.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/StoredPassword.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/XML.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src/platform/ledgerix
    LINKS Qt5::Core Qt5::Sql Qt5::Xml OpenSSL::Crypto)
