# Easy install: the records it makes, its login dialog offscreen, its device login against
# lighttpd, and the manual registration's Zovero look-up against the tests' registration service.
ruridure_add_test(tst_easyinstallitems LABEL install
    SOURCES tst_easyinstallitems.cpp
    LINKS install_easy)
ruridure_add_test(tst_easyinstalllogin LABEL install WIDGETS
    SOURCES tst_easyinstalllogin.cpp
    LINKS install_easy Qt5::Widgets)
ruridure_add_test(tst_easyinstalldevice LABEL install PEER TIMEOUT 300
    SOURCES tst_easyinstalldevice.cpp
    LINKS install_easy Qt5::Network)
ruridure_add_test(tst_zoverolookup LABEL install PEER TIMEOUT 120
    SOURCES tst_zoverolookup.cpp
    LINKS install_zovero Qt5::Network)
ruridure_add_test(tst_easyinstallengine LABEL install NETNS NETNS_DEVICES 2 TIMEOUT 240
    SOURCES tst_easyinstallengine.cpp
    LINKS install_easy)
add_dependencies(tst_easyinstallengine onvif_device_runner)
