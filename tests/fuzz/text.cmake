ruridure_add_fuzzer(fuzz_stringlineparser
    SOURCES
        fuzz_stringlineparser.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/StringLineParser.cpp)
