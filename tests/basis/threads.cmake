ruridure_add_test(tst_threadpools LABEL basis TIMEOUT 120
    SOURCES tst_threadpools.cpp
    LINKS basis_threads devices_streamdata)
