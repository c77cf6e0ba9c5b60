# The playback engine: play state, speed, direction and play time, and what it announces.
ruridure_add_test(tst_pbmanage LABEL playback
    SOURCES tst_pbmanage.cpp
    LINKS playback_engine)

# The engine's event names: event type numbers, event bits, text events and camera event codes.
ruridure_add_test(tst_pbeventnames LABEL playback
    SOURCES tst_pbeventnames.cpp
    LINKS playback_engine)

# The frame queue against an owner whose clock and play mode the test sets.
ruridure_add_test(tst_playbackqueue LABEL playback
    SOURCES tst_playbackqueue.cpp
    LINKS playback_engine)

# The playback stream without a device: timed play, the clock's ticks, queue keys, media records,
# decoder ids and redraws, on a display object of the test's own.
# A decoder plug-in that counts what it is given.
ruridure_add_library(xdicountingdecoder MODULE
    SOURCES plugins/xdicountingdecoder.cpp
    LINKS devices_interface)
ruridure_add_test(tst_searchstream LABEL playback WIDGETS
    SOURCES tst_searchstream.cpp
    LINKS playback_engine Qt5::Widgets
    DEFINES COUNTING_DECODER="$<TARGET_FILE:xdicountingdecoder>")
add_dependencies(tst_searchstream xdicountingdecoder)

# The engine's searches, ranges and thumbnails through the recorded test plug-in, lighttpd's
# search CGI and the RTSP server's replay mount.
ruridure_add_test(tst_pbsearches LABEL playback PEER TIMEOUT 240
    SOURCES tst_pbsearches.cpp
    LINKS playback_engine session_playback)
add_dependencies(tst_pbsearches DevProtoRecorded)

# The media file writer with the frames of three clips that ffmpeg makes; the clips are read back
# with ffprobe and decoded with ffmpeg.
ruridure_add_test(tst_mediafilewriter LABEL playback TIMEOUT 180
    SOURCES tst_mediafilewriter.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS export_writers)

# Recorded playback through the engine into a shown offscreen display panel, against the recorded
# test plug-in, lighttpd's search CGI and the RTSP server's replay mount playing a premade clip.
ruridure_add_test(tst_pbplayback LABEL playback PEER TIMEOUT 300
    SOURCES tst_pbplayback.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS playback_engine session_playback mainframe_disppanel Qt5::Widgets)
add_dependencies(tst_pbplayback DevProtoRecorded)

# A recorded stream whose engine is destroyed first, also while its threads use the engine.
ruridure_add_test(tst_engineteardown LABEL playback LABELS asan
    SOURCES tst_engineteardown.cpp
    LINKS playback_engine)
