# The weekly schedule grid offscreen: clicks, drags, headers, "ALL" and the copies to other policies.
ruridure_add_test(tst_eventschedule LABEL policyeditor
    SOURCES tst_eventschedule.cpp
    LINKS policy_editor)
add_dependencies(tst_eventschedule RezeziveD2)
