ruridure_add_test(tst_vortadatabase LABEL database PEER TIMEOUT 240
    SOURCES tst_vortadatabase.cpp
    LINKS database_vorta Qt5::Network)
