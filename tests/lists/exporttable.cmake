# The export table offscreen: completed tasks leaving, the channel set's bounds, the ruling of an
# empty table and what a partial skin leaves of it.
ruridure_add_test(tst_exporttable LABEL lists
    SOURCES tst_exporttable.cpp
    LINKS lists_exporttable Qt5::Widgets)
add_dependencies(tst_exporttable RezeziveD2)
