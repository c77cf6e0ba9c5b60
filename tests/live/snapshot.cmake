# Snapshot files: proposed names that stay in their folder, writes checked with ffprobe.
ruridure_add_test(tst_livesnapshot LABEL live
    SOURCES tst_livesnapshot.cpp
    LINKS live_snapshot)
