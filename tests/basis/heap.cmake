ruridure_add_test(tst_heapsettings LABEL basis
    SOURCES tst_heapsettings.cpp
    LINKS basis_heap)
