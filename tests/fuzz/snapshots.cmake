ruridure_add_fuzzer(fuzz_snapshotreply
    SOURCES
        fuzz_snapshotreply.cpp
        ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Shell/SnapshotReply.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Shell")
