# A device's configuration text as the setup pages' firmware poller reads it.
ruridure_add_fuzzer(fuzz_setupconfigtext
    SOURCES
        fuzz_setupconfigtext.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Setup/Device/ConfigText.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    LINKS Qt5::Core)
