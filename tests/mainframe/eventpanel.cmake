# The event tab offscreen: the live list, the snap copy and full screen.
ruridure_add_test(tst_eventpanel LABEL mainframe
    SOURCES tst_eventpanel.cpp
    LINKS mainframe_eventpanel
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/lists")
add_dependencies(tst_eventpanel RezeziveD2)
