ruridure_add_test(tst_stringlineparser LABEL basis
    SOURCES tst_stringlineparser.cpp
    LINKS basis_text)
