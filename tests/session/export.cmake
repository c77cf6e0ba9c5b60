# The export session end to end: the recorded test plug-in against lighttpd's search CGI and the
# RTSP server's replay mount, the MP4 clip checked with ffprobe and ffmpeg, the activity log read
# back with sqlite3.
ruridure_add_test(tst_xdimanageexport LABEL session PEER TIMEOUT 300
    SOURCES tst_xdimanageexport.cpp
    LINKS session_manage)
add_dependencies(tst_xdimanageexport DevProtoRecorded)

# The clip stream, the export session's bookkeeping and the MP4 writer's naming, against the
# skeleton plug-in.
ruridure_add_test(tst_clipstream LABEL session TIMEOUT 120
    SOURCES tst_clipstream.cpp SessionTestSupport.h
    LINKS session_manage)
add_dependencies(tst_clipstream DevProtoSkeleton)

# The setup session and firmware upgrade against the skeleton plug-in's call log.
ruridure_add_test(tst_xdimanagesetup LABEL session TIMEOUT 120
    SOURCES tst_xdimanagesetup.cpp SessionTestSupport.h
    LINKS session_manage)
add_dependencies(tst_xdimanagesetup DevProtoSkeleton)

# The media file writer with sound and timed text, fed with pictures and G.711 audio made by
# ffmpeg; the clip is read back with ffprobe and decoded with ffmpeg.
ruridure_add_test(tst_fffilewriter LABEL session TIMEOUT 120
    SOURCES tst_fffilewriter.cpp
    LINKS export_writers)
