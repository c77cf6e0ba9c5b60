# The manual registration window offscreen with the skin plug-in; Load and Test Connection against
# lighttpd's Digest device server, and the SDK searcher's read (with the device SDK beside the test).
ruridure_add_test(tst_manualregister LABEL install PEER TIMEOUT 180
    SOURCES tst_manualregister.cpp
    LINKS install_manual Qt5::Widgets)
add_dependencies(tst_manualregister RezeziveD2 NVSDK NVNetwork)
