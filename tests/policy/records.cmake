# The rights rule, the authority table and the stream form of groups; the schedule's normal form.
ruridure_add_test(tst_policyrecords LABEL policy
    SOURCES tst_policyrecords.cpp
    LINKS policy_records)
# The order of a users' Save against a real SQLite table with a UNIQUE login ID: chains and rings
# of renames.
ruridure_add_test(tst_usersaveorder LABEL policy
    SOURCES tst_usersaveorder.cpp
    LINKS policy_records Qt5::Sql)
