# The event-kind chooser offscreen: the "All Event" row kept consistent, the texts and ids it
# reports, and what a skin without its grid line leaves of the table.
ruridure_add_test(tst_eventtypes LABEL lists
    SOURCES tst_eventtypes.cpp
    LINKS lists_eventtypes Qt5::Widgets)
add_dependencies(tst_eventtypes RezeziveD2)
