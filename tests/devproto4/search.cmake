# The recorded-data client: its wire functions without a socket, the client against the
# tests' loopback servers and lighttpd, and the CGI helper.
ruridure_add_test(tst_searchwire LABEL devproto4
    SOURCES tst_searchwire.cpp
    LINKS devproto4_search)
ruridure_add_test(tst_searchclient LABEL devproto4 TIMEOUT 300
    SOURCES tst_searchclient.cpp LoopbackSearchCamera.h
    LINKS devproto4_search devproto4_live Qt5::Network)
ruridure_add_test(tst_searchlighttpd LABEL devproto4 PEER TIMEOUT 300
    SOURCES tst_searchlighttpd.cpp
    LINKS devproto4_search devproto4_live Qt5::Network)
ruridure_add_test(tst_cgirequest LABEL devproto4 PEER TIMEOUT 120
    SOURCES tst_cgirequest.cpp
    LINKS devproto4_search Qt5::Network)
ruridure_add_test(tst_searchplayback LABEL devproto4 PEER TIMEOUT 240
    SOURCES tst_searchplayback.cpp LoopbackSearchCamera.h
    LINKS devproto4_search devproto4_live Qt5::Network)
