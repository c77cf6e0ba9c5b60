# The weekly schedule grid offscreen: clicks, drags, headers, "ALL" and the copies to other policies.
ruridure_add_test(tst_eventschedule LABEL policyeditor
    SOURCES tst_eventschedule.cpp
    LINKS policy_editor)
add_dependencies(tst_eventschedule RezeziveD2)
# The schedule grid after the rows it shows are deleted without a selection change (sanitized).
ruridure_add_test(tst_eventschedulerows LABEL policyeditor LABELS asan
    SOURCES tst_eventschedulerows.cpp
    LINKS policy_editor)
add_dependencies(tst_eventschedulerows RezeziveD2)
