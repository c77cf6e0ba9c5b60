# The conversion of read devices and the login check, against lighttpd's Digest device server.
ruridure_add_test(tst_deviceconverter LABEL install PEER
    SOURCES tst_deviceconverter.cpp
    LINKS install_convert
    DEFINES MODEL_LIST_FILE="${PROJECT_SOURCE_DIR}/data/ModelList.xml")
