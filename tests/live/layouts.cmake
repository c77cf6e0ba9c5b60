# Layouts offscreen over a real configuration database: the picker, pages, the save dialog's
# name checks, and custom layouts added, changed, refused and deleted across panels.
ruridure_add_test(tst_livelayouts LABEL live
    SOURCES tst_livelayouts.cpp
    LINKS live_panel live_layoutdialogs)
add_dependencies(tst_livelayouts RezeziveD2)
