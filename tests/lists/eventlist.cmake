# The live event list: the shared model with its batching thread, in process.
ruridure_add_test(tst_eventtableitemmodel LABEL lists
    SOURCES tst_eventtableitemmodel.cpp EventListSupport.h
    LINKS lists_eventlist Qt5::Widgets)
add_dependencies(tst_eventtableitemmodel RezeziveD2)

# The live event list view offscreen.
ruridure_add_test(tst_eventlistview LABEL lists
    SOURCES tst_eventlistview.cpp EventListSupport.h
    LINKS lists_eventlist Qt5::Widgets)
add_dependencies(tst_eventlistview RezeziveD2)
