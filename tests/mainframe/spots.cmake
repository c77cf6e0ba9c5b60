# Event spots, sequence state, on-screen display, side panel sections and the layout picker.
ruridure_add_test(tst_disppanelspots LABEL mainframe
    SOURCES tst_disppanelspots.cpp
    LINKS mainframe_mainpanel)
