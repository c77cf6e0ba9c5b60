# The plug-ins' shared asynchronous I/O service.
ruridure_add_test(tst_ioservice LABEL devproto4
    SOURCES tst_ioservice.cpp
    LINKS devices_ioservice)
