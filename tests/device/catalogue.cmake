# A plug-in-shaped library named like a protocol's file name, so a catalogue walk can end in a
# real load; it lands beside the test programs as libTestProtoWalk.so.
add_library(TestProtoWalk MODULE catalogue/test_proto_walk.cpp)

ruridure_add_test(tst_datastore LABEL device
    SOURCES tst_datastore.cpp
    LINKS device_catalogue)
# Reads the delivered catalogue files from the program folder.
add_dependencies(tst_datastore TestProtoWalk ruridure_data)

ruridure_add_test(tst_catalogueentities LABEL device
    SOURCES tst_catalogueentities.cpp
    LINKS device_catalogue)
