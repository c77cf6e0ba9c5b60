# The main window's services for the device sessions: the running 10 ms timer and the pool.
ruridure_add_test(tst_appservices LABEL shell
    SOURCES tst_appservices.cpp
    LINKS session_appservices)
