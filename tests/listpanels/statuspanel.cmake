# The status tab offscreen over the hub's devices and status records of the test's own: counters,
# rows, CSV bytes, an unwritable folder, the Status right and full screen.
ruridure_add_test(tst_statuspanel LABEL listpanels
    SOURCES tst_statuspanel.cpp
    LINKS listpanels_statuspanel Qt5::Widgets
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/lists")
add_dependencies(tst_statuspanel RezeziveD2 ruridure_translations)
