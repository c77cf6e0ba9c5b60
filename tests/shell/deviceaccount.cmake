# The default device login from the settings to the device records and the discovery library.
ruridure_add_test(tst_deviceaccount LABEL shell
    SOURCES tst_deviceaccount.cpp
    LINKS shell_deviceaccount)
