ruridure_add_test(tst_ledgerix LABEL ledgerix
    SOURCES tst_ledgerix.cpp SqliteCli.h MessageRecorder.h
    LINKS ledgerix_headers)
add_dependencies(tst_ledgerix Ledgerix)
