ruridure_add_test(tst_vastatistics LABEL basis
    SOURCES tst_vastatistics.cpp
    LINKS basis_vastats)
