# The "Event" page offscreen: load, add, delete, save answers, search and the schedule panel.
ruridure_add_test(tst_eventpage LABEL policyeditor
    SOURCES tst_eventpage.cpp
    LINKS policy_editor)
add_dependencies(tst_eventpage RezeziveD2)
