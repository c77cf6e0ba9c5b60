# The table and tree under X with openbox, driven by xdotool.
ruridure_add_test(tst_setupdesktop LABEL setup XVFB_WM TIMEOUT 120
    SOURCES tst_setupdesktop.cpp
    LINKS setup_trees setup_tables setup_framework Qt5::Widgets)
add_dependencies(tst_setupdesktop RezeziveD2)
