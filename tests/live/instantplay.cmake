# Instant playback in a live tile offscreen: engines by tile and their timers, the range report's
# bar and jump, minute marks, the live pictures a playing tile keeps out, the second-user login.
ruridure_add_test(tst_liveinstantplay LABEL live
    SOURCES tst_liveinstantplay.cpp
    LINKS live_panel)
add_dependencies(tst_liveinstantplay RezeziveD2)

# Instant playback end to end in a shown offscreen panel: the recorded test plug-in, lighttpd's
# search CGI and the RTSP server's replay mount playing a clip ffmpeg makes.
ruridure_add_test(tst_liveinstantplayback LABEL live PEER TIMEOUT 300
    SOURCES tst_liveinstantplayback.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS live_panel session_playback)
add_dependencies(tst_liveinstantplayback RezeziveD2 DevProtoRecorded)
