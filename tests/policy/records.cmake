# The rights rule, the authority table and the stream form of groups; the schedule's normal form.
ruridure_add_test(tst_policyrecords LABEL policy
    SOURCES tst_policyrecords.cpp
    LINKS policy_records)
