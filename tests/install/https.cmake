# Registration of devices that answer only HTTPS, against the broadcast responder and lighttpd over
# TLS in the test's device namespace.
ruridure_add_test(tst_searchhttps LABEL install NETNS NETNS_DEVICES 3 TIMEOUT 180
    SOURCES tst_searchhttps.cpp
    LINKS install_search Qt5::Widgets Qt5::Network)
add_dependencies(tst_searchhttps RezeziveD2 ruridure_data)
