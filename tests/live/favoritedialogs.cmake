# The favourite dialogs and the time-jump dialog offscreen over a real configuration database
# (checked with sqlite3; the layout text against a golden file with xmllint).
ruridure_add_test(tst_favoritedialogs LABEL live
    SOURCES tst_favoritedialogs.cpp
    LINKS live_favoritedialogs live_timejump)
add_dependencies(tst_favoritedialogs RezeziveD2)
