# The recorded-data client: its wire functions without a socket, the client against the
# tests' loopback servers and lighttpd, and the CGI helper.
ruridure_add_test(tst_searchwire LABEL devproto4
    SOURCES tst_searchwire.cpp
    LINKS devproto4_search)
