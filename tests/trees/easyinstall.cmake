# Smart Discovery in the device tree offscreen over a real configuration database, with lighttpd as
# a device's web server for the retry.
ruridure_add_test(tst_treeeasyinstall LABEL trees PEER TIMEOUT 300
    SOURCES tst_treeeasyinstall.cpp TreesTestHub.h
    LINKS trees Qt5::Network)
add_dependencies(tst_treeeasyinstall RezeziveD2)
