ruridure_add_test(tst_layouts LABEL device
    SOURCES tst_layouts.cpp
    LINKS device_layouts)

ruridure_add_test(tst_modellist LABEL device
    SOURCES tst_modellist.cpp
    LINKS device_modellist)
# Reads the delivered "ModelList.xml" and the catalogue's model types from the program folder.
add_dependencies(tst_modellist ruridure_data)
