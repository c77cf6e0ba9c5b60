ruridure_add_test(tst_vistarolayouts LABEL vistaro
    SOURCES tst_vistarolayouts.cpp
    LINKS Vistaro)
