# The device status list offscreen: model, filter, cells, status images, header and view.
ruridure_add_test(tst_devicelist LABEL lists
    SOURCES tst_devicelist.cpp
    LINKS lists_devicelist Qt5::Widgets)
add_dependencies(tst_devicelist RezeziveD2)
