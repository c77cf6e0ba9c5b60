# Clip export from the function bar offscreen: set-up and status dialogs, the export table and
# the bar's handling of the executor's messages.
ruridure_add_test(tst_exportdialogs LABEL playback
    SOURCES tst_exportdialogs.cpp
    LINKS playback_controls Qt5::Widgets)
add_dependencies(tst_exportdialogs RezeziveD2)

# The control area offscreen: heights, the root row, the zoom control and the least time line.
ruridure_add_test(tst_pbctrlarea LABEL playback
    SOURCES tst_pbctrlarea.cpp
    LINKS playback_controls Qt5::Widgets)
add_dependencies(tst_pbctrlarea RezeziveD2)

# The function bar and the control area over a camera of the recorded test plug-in, lighttpd's
# search CGI and the RTSP server's replay mount: an export to a clip ffprobe reads, the search
# calendar's requests, the span around the play time.
ruridure_add_test(tst_pbfuncbardevice LABEL playback PEER TIMEOUT 300
    SOURCES tst_pbfuncbardevice.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS playback_controls Qt5::Widgets)
add_dependencies(tst_pbfuncbardevice DevProtoRecorded RezeziveD2)
