# The side panel, the layout picker and custom layouts in the program itself under Xvfb and
# openbox, driven by xdotool, seen with import, its stored layouts read with sqlite3 and xmllint.
ruridure_add_test(tst_layoutsprogram LABEL mainframe XVFB_WM TIMEOUT 900
    SOURCES tst_layoutsprogram.cpp
    LINKS shell_window mainframe_mainpanel
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_layoutsprogram ruridure RezeziveD2 Ledgerix ruridure_data ruridure_translations)
