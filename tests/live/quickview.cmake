# The quick-view pop-up and its one-tile widget offscreen.
ruridure_add_test(tst_quickview LABEL live
    SOURCES tst_quickview.cpp
    LINKS live_quickview)
add_dependencies(tst_quickview RezeziveD2)
