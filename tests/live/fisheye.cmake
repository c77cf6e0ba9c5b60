# Fisheye views of live tiles offscreen: modes, tile buttons, steering.
ruridure_add_test(tst_livefisheye LABEL live
    SOURCES tst_livefisheye.cpp
    LINKS live_panel)
add_dependencies(tst_livefisheye RezeziveD2)
