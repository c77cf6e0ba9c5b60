# The discovery library's readers of device input: the broadcast discovery answer and the
# device's configuration text.
ruridure_add_fuzzer(fuzz_broadcastanswer
    SOURCES
        fuzz_broadcastanswer.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DevFinderTypes.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DorozeMessage.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    LINKS Qt5::Core)

ruridure_add_fuzzer(fuzz_configtext
    SOURCES
        fuzz_configtext.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DevFinderLog.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DevFinderTypes.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DeviceInfo.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    LINKS Qt5::Core)

# The device SDK's answers as the SDK searcher reads them: discovery datagrams, login, device
# information and satellite state answers.
ruridure_add_fuzzer(fuzz_sdkanswers
    SOURCES
        fuzz_sdkanswers.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DevFinderLog.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DevFinderTypes.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DeviceInfo.cpp
        ${PROJECT_SOURCE_DIR}/src/devfinder/DorozeSdkAnswers.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    LINKS Qt5::Core)
