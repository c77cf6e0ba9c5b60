ruridure_add_test(tst_vortasettingsfile LABEL plateview
    SOURCES tst_vortasettingsfile.cpp
    LINKS plateview_settings basis_password)
