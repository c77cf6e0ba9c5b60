# The playback engine: play state, speed, direction and play time, and what it announces.
ruridure_add_test(tst_pbmanage LABEL playback
    SOURCES tst_pbmanage.cpp
    LINKS playback_engine)

# The media file writer with the frames of three clips that ffmpeg makes; the clips are read back
# with ffprobe and decoded with ffmpeg.
ruridure_add_test(tst_mediafilewriter LABEL playback TIMEOUT 180
    SOURCES tst_mediafilewriter.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS export_writers)
