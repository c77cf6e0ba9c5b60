ruridure_add_test(tst_bitarray LABEL basis
    SOURCES tst_bitarray.cpp
    LINKS basis_bitarray)
