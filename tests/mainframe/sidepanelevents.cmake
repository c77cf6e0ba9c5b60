# The side panel's live event list on the shared model, and its rows dropped onto a display panel.
ruridure_add_test(tst_sidepanelevents LABEL mainframe
    SOURCES tst_sidepanelevents.cpp
    LINKS mainframe_mainpanel playbackview_panel)
add_dependencies(tst_sidepanelevents RezeziveD2)
