# The event-policy table offscreen with the real skin: kinds, cell texts, combo boxes, deletion.
ruridure_add_test(tst_eventtable LABEL policyeditor
    SOURCES tst_eventtable.cpp
    LINKS policy_editor)
add_dependencies(tst_eventtable RezeziveD2)
