# "Change Account" and "Quick View" of the Devices page: the account against lighttpd, the quick
# view playing from the real RTSP server through the configuration copy's own registry.
ruridure_add_test(tst_setupaccount LABEL setup PEER TIMEOUT 180
    SOURCES tst_setupaccount.cpp
    LINKS setup_device Qt5::Widgets)
add_dependencies(tst_setupaccount RezeziveD2)
ruridure_add_test(tst_setupquickview LABEL setup PEER TIMEOUT 180
    SOURCES tst_setupquickview.cpp
    LINKS setup_device Qt5::Widgets)
add_dependencies(tst_setupquickview RezeziveD2 DevProto4 ruridure_data)
