# Instant playback in a live tile offscreen: engines by tile and their timers, the range report's
# bar and jump, minute marks, the live pictures a playing tile keeps out, the second-user login.
ruridure_add_test(tst_liveinstantplay LABEL live
    SOURCES tst_liveinstantplay.cpp
    LINKS live_panel)
add_dependencies(tst_liveinstantplay RezeziveD2)
