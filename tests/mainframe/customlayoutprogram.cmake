# Custom layouts in the real program under Xvfb and openbox: drawn, named, stored, spread to a
# detached window, kept over a restart and deleted, driven by xdotool and checked with import,
# sqlite3 and xmllint.
ruridure_add_test(tst_customlayoutprogram LABEL mainframe XVFB_WM TIMEOUT 600
    SOURCES tst_customlayoutprogram.cpp
    LINKS Qt5::Gui
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_customlayoutprogram ruridure RezeziveD2 Ledgerix ruridure_data ruridure_translations)
