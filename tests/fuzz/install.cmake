ruridure_add_fuzzer(fuzz_zoverolookupreply
    SOURCES
        fuzz_zoverolookupreply.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/LocrlyPacket.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Install/ZoveroLookupParse.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Install"
    LINKS Qt5::Core)
