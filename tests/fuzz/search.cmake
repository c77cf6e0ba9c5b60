# The camera's recorded-data client: reply framing and the search CGI's body readers.
ruridure_add_fuzzer(fuzz_searchreply
    SOURCES
        fuzz_searchreply.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto4/SearchWire.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto4 ${PROJECT_SOURCE_DIR}/src/Services/Devices
    LINKS Qt5::Core)
