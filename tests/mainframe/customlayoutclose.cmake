# Custom layout editing ended by its panel's end (tab closed, tabs deleted, favourite applied) in
# the real main window offscreen; meant to run under AddressSanitizer as well.
ruridure_add_test(tst_customlayoutclose LABEL mainframe
    SOURCES tst_customlayoutclose.cpp
    LINKS favorites_screen mainframe_mainpanel mainframe_tabs shell_window)
add_dependencies(tst_customlayoutclose RezeziveD2 Ledgerix ruridure_data)
