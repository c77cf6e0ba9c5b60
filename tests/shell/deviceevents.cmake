ruridure_add_test(tst_deviceeventmanager LABEL shell
    SOURCES tst_deviceeventmanager.cpp
    LINKS events_device)
