# The device status list offscreen: model, filter, cells, status images, header and view.
ruridure_add_test(tst_devicelist LABEL lists
    SOURCES tst_devicelist.cpp
    LINKS lists_devicelist Qt5::Widgets)
add_dependencies(tst_devicelist RezeziveD2)

# The list's operations on discovered devices and stream profiles, offscreen.
ruridure_add_test(tst_devicelistdiscovery LABEL lists
    SOURCES tst_devicelistdiscovery.cpp
    LINKS lists_devicelist Qt5::Widgets)
add_dependencies(tst_devicelistdiscovery RezeziveD2)
