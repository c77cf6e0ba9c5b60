# The event editor's choosers offscreen, on a hub of their own that plays the Setup window's copy.
ruridure_add_test(tst_eventdialogs LABEL policyeditor
    SOURCES tst_eventdialogs.cpp
    LINKS policy_editor)
add_dependencies(tst_eventdialogs RezeziveD2)
