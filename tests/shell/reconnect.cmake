ruridure_add_test(tst_reconnectmanager LABEL shell
    SOURCES tst_reconnectmanager.cpp
    LINKS shell_reconnect)
