# A map tab offscreen: 64 map windows, pages, the double-click toggle, "Close All", snapshots and
# the snapshot right, full screen, and a favourite keeping and restoring the tab.
ruridure_add_test(tst_mappanel LABEL listpanels
    SOURCES tst_mappanel.cpp
    LINKS listpanels_mappanel favorites_screen Qt5::Widgets
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/emap")
add_dependencies(tst_mappanel RezeziveD2)

# The map tab of the real program under Xvfb and openbox: layouts from its picker, the double-click
# toggle, pages, full screen and Escape, snapshots through Qt's save dialog, the session restored.
ruridure_add_test(tst_mappanelprogram LABEL listpanels XVFB_WM TIMEOUT 400
    SOURCES tst_mappanelprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Xml
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_mappanelprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
