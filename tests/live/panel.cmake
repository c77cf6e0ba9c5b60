# The live panel offscreen: rights, bar and display container, stream choice, drops, tile ends.
ruridure_add_test(tst_livepanel LABEL live
    SOURCES tst_livepanel.cpp
    LINKS live_panel)
add_dependencies(tst_livepanel RezeziveD2)
