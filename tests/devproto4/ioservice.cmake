# The plug-in's shared asynchronous I/O service.
ruridure_add_test(tst_ioservice LABEL devproto4
    SOURCES tst_ioservice.cpp
    LINKS devproto4_ioservice)
