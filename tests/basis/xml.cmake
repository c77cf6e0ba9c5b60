ruridure_add_test(tst_xml LABEL basis
    SOURCES tst_xml.cpp
    LINKS basis_xml)
ruridure_add_test(tst_xmlserializer LABEL basis
    SOURCES tst_xmlserializer.cpp
    LINKS basis_xml)
