# The own-format clip writer with frames of two channels; its clips are read back byte by byte by
# clip_validator.py.
ruridure_add_test(tst_nvrexport LABEL playback TIMEOUT 120
    SOURCES tst_nvrexport.cpp
    LINKS export_writers)

# The export task executor's table, its messages and its worker, with tasks whose device the hub
# does not hold, and tasks let go of while the skeleton plug-in is slow to start their export.
ruridure_add_test(tst_exportexecuter LABEL playback LABELS asan TIMEOUT 120
    SOURCES tst_exportexecuter.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS playback_export lists_tablebase)
add_dependencies(tst_exportexecuter DevProtoSkeleton)

# Exports through the executor against the recorded test plug-in, lighttpd's search CGI and the
# RTSP server's replay mount playing a premade clip; the clips are read back with ffprobe and
# decoded with ffmpeg.
ruridure_add_test(tst_exportrun LABEL playback PEER TIMEOUT 300
    SOURCES tst_exportrun.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS playback_export)
add_dependencies(tst_exportrun DevProtoRecorded)

# Exports through the executor from the emulated two-channel SDK recorder: an MP4 per channel, the
# own clip format read back by clip_validator.py, and tasks the recorder or a refused channel
# breaks off.
ruridure_add_test(tst_exportsdk LABEL playback PEER TIMEOUT 300
    SOURCES tst_exportsdk.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    LINKS playback_export)
add_dependencies(tst_exportsdk DevProto6 NVSDK)
