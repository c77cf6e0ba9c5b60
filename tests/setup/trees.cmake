# The setup device tree model, painter and state icons in a harness tree, offscreen with the skin.
ruridure_add_test(tst_setuptrees LABEL setup
    SOURCES tst_setuptrees.cpp ${PROJECT_SOURCE_DIR}/tests/support/TrimmedSkin.h
    LINKS setup_trees Qt5::Widgets)
add_dependencies(tst_setuptrees RezeziveD2)
