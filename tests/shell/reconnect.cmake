ruridure_add_test(tst_reconnectmanager LABEL shell
    SOURCES tst_reconnectmanager.cpp
    LINKS events_reconnect)
