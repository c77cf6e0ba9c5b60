# Emergency recording: the registry, the recording session and stream against the skeleton
# plug-in, the start's refusals and the reactions to a recording's end (activity log read back
# with sqlite3).
ruridure_add_test(tst_erecord LABEL shell TIMEOUT 180
    SOURCES tst_erecord.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/session
    LINKS shell_erecord)
add_dependencies(tst_erecord DevProtoSkeleton Ledgerix)
