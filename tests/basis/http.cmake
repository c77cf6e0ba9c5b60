ruridure_add_test(tst_httprequest LABEL basis PEER TIMEOUT 120
    SOURCES tst_httprequest.cpp
    LINKS basis_http)
