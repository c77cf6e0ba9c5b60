# The flat-table base offscreen: common model, base cell painter, header and progress cell.
ruridure_add_test(tst_commontbl LABEL lists
    SOURCES tst_commontbl.cpp
    LINKS lists_tablebase Qt5::Widgets)
add_dependencies(tst_commontbl RezeziveD2)

# The search result table in a harness window offscreen.
ruridure_add_test(tst_searchtblview LABEL lists
    SOURCES tst_searchtblview.cpp
    LINKS lists_tablebase Qt5::Widgets)
add_dependencies(tst_searchtblview RezeziveD2)

# The search result table under Xvfb, read back from a screenshot.
ruridure_add_test(tst_searchtblscreen LABEL lists XVFB
    SOURCES tst_searchtblscreen.cpp
    LINKS lists_tablebase Qt5::Widgets)
add_dependencies(tst_searchtblscreen RezeziveD2)
