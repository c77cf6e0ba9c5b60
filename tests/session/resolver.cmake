# The Zovero look-up against a service played by the test on the loopback interface.
ruridure_add_test(tst_zoveroservice LABEL session TIMEOUT 120
    SOURCES tst_zoveroservice.cpp
    LINKS session_resolver)
