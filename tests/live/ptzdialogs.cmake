# The preset and tour number dialogs against the skin plug-in, offscreen.
ruridure_add_test(tst_ptzpresetdialog LABEL live
    SOURCES tst_ptzpresetdialog.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/support"
    LINKS live_ptzdialogs Qt5::Widgets)
add_dependencies(tst_ptzpresetdialog RezeziveD2)
