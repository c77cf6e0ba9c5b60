# The tab widget's factory, menu, closing rules and tab drags, and the tab bar's layout buttons.
ruridure_add_test(tst_tabwidget LABEL mainframe
    SOURCES tst_tabwidget.cpp
    LINKS mainframe_tabs mainframe_mainpanel shell_panelfactory)
add_dependencies(tst_tabwidget RezeziveD2)

# A real tab drag out of the bar under Xvfb and openbox, driven by xdotool.
ruridure_add_test(tst_tabdrag LABEL mainframe XVFB_WM
    SOURCES tst_tabdrag.cpp
    LINKS mainframe_tabs mainframe_mainpanel shell_panelfactory)
add_dependencies(tst_tabdrag RezeziveD2)
