# The camera's recorded-data client: reply framing and the search CGI's body readers.
ruridure_add_fuzzer(fuzz_searchreply
    SOURCES
        fuzz_searchreply.cpp
        ${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto4/SearchWire.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto4 ${PROJECT_SOURCE_DIR}/src/Services/Devices
    LINKS Qt5::Core)

# The session's readers of device title pages and of the decoder's state record.
ruridure_add_fuzzer(fuzz_cameratitles
    SOURCES
        fuzz_cameratitles.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Session/CameraTitles.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Session ${PROJECT_SOURCE_DIR}/src/Services/Devices
    LINKS Qt5::Core)
