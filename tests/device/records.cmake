ruridure_add_test(tst_devicetype LABEL device
    SOURCES tst_devicetype.cpp
    LINKS device_records)

ruridure_add_test(tst_deviceinfo LABEL device
    SOURCES tst_deviceinfo.cpp
    LINKS device_records)

ruridure_add_test(tst_devstatus LABEL device
    SOURCES tst_devstatus.cpp
    LINKS device_records)
