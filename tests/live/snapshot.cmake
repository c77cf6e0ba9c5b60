# Snapshot files: proposed names that stay in their folder, writes checked with ffprobe.
ruridure_add_test(tst_livesnapshot LABEL live
    SOURCES tst_livesnapshot.cpp
    LINKS live_snapshot)
# The wall's picture taken from the monitor its window is on, on an X server with two screens.
ruridure_add_test(tst_livewallgrab LABEL live XVFB XVFB_ARGS --size 800x600 --screens 2
    SOURCES tst_livewallgrab.cpp
    LINKS live_snapshot)
