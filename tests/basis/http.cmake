ruridure_add_test(tst_httprequest LABEL basis PEER TIMEOUT 120
    SOURCES tst_httprequest.cpp
    LINKS basis_http)
ruridure_add_test(tst_httprequestlog LABEL basis TIMEOUT 60
    SOURCES tst_httprequestlog.cpp
    LINKS basis_http)
