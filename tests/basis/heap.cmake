ruridure_add_test(tst_heaparenas LABEL basis
    SOURCES tst_heaparenas.cpp
    LINKS basis_heap)
