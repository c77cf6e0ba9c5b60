ruridure_add_test(tst_seedcbc LABEL basis
    SOURCES tst_seedcbc.cpp OpensslSeed.h
    LINKS basis_seed)

ruridure_add_test(tst_storedpassword LABEL basis
    SOURCES tst_storedpassword.cpp OpensslSeed.h
    LINKS basis_password)
