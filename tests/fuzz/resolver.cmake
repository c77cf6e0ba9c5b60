ruridure_add_fuzzer(fuzz_zoveroanswer
    SOURCES
        fuzz_zoveroanswer.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/LocrlyPacket.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Session/ZoveroService.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Session"
    LINKS Qt5::Core Threads::Threads
    DEFINES ASIO_STANDALONE)
