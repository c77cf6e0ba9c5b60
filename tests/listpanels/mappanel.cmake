# A map tab offscreen: 64 map windows, pages, the double-click toggle, "Close All", snapshots and
# the snapshot right, full screen, and a favourite keeping and restoring the tab.
ruridure_add_test(tst_mappanel LABEL listpanels
    SOURCES tst_mappanel.cpp
    LINKS listpanels_mappanel favorites_screen Qt5::Widgets
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/emap")
add_dependencies(tst_mappanel RezeziveD2)
