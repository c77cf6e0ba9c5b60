# The page framework and the shared setup record, offscreen with the skin plug-in.
ruridure_add_test(tst_setupframework LABEL setup
    SOURCES tst_setupframework.cpp
    LINKS setup_framework Qt5::Widgets)
add_dependencies(tst_setupframework RezeziveD2)
