# Layout editing's merge and split, and the rotation handle, offscreen.
ruridure_add_test(tst_vistaromerge LABEL vistaro
    SOURCES tst_vistaromerge.cpp
    LINKS Vistaro)
