# The log tab offscreen on an activity log of the test's own: kinds, sub-kinds, time range, row
# cap, CSV file and the rights that keep the tab and its CSV button.
ruridure_add_test(tst_logpanel LABEL listpanels
    SOURCES tst_logpanel.cpp
    LINKS listpanels_logpanel Qt5::Widgets Qt5::Sql
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/lists")
add_dependencies(tst_logpanel RezeziveD2 ruridure_translations)
