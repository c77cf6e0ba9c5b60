# The setup table header and the check-box picking list, offscreen with the skin plug-in.
ruridure_add_test(tst_setuptables LABEL setup
    SOURCES tst_setuptables.cpp ${PROJECT_SOURCE_DIR}/tests/support/TrimmedSkin.h
    LINKS setup_tables setup_framework Qt5::Widgets)
add_dependencies(tst_setuptables RezeziveD2)
