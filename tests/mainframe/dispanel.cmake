ruridure_add_test(tst_disppanel LABEL mainframe
    SOURCES tst_disppanel.cpp
    LINKS mainframe_disppanel)
