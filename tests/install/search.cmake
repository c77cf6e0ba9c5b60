# The Device Search table and window, offscreen with the skin plug-in; nothing is shown that searches.
ruridure_add_test(tst_devicesearch LABEL install
    SOURCES tst_devicesearch.cpp
    LINKS install_search Qt5::Widgets)
add_dependencies(tst_devicesearch RezeziveD2)
