# Whole-screen favourites applied to the main window's real main panels, tab widgets and live
# panels offscreen, with the activity log read back by sqlite3.
ruridure_add_test(tst_favoriteapply LABEL mainframe
    SOURCES tst_favoriteapply.cpp
    LINKS favorites_screen mainframe_mainpanel mainframe_tabs shell_window)
add_dependencies(tst_favoriteapply RezeziveD2 Ledgerix ruridure_data)
