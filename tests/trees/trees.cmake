# The tree rows: status icons and states, the row painter's cells and badges.
ruridure_add_test(tst_treeitems LABEL trees
    SOURCES tst_treeitems.cpp TreesTestHub.h
    LINKS trees)
add_dependencies(tst_treeitems RezeziveD2)

# The device, group and favourites trees offscreen over a real configuration database.
ruridure_add_test(tst_sidetrees LABEL trees
    SOURCES tst_sidetrees.cpp TreesTestHub.h
    LINKS trees)
add_dependencies(tst_sidetrees RezeziveD2)
