# The playback control manager without a device: time model, presence look-ups, session identity,
# bookmarks in a real configuration database and decoded thumbnails.
ruridure_add_test(tst_pbcontrol LABEL playback TIMEOUT 180
    SOURCES tst_pbcontrol.cpp
    LINKS playback_control)
add_dependencies(tst_pbcontrol Ledgerix)

# The playback control manager against the recorded test plug-in, lighttpd's search CGI and the
# RTSP server's replay mount.
ruridure_add_test(tst_pbcontroldevice LABEL playback PEER TIMEOUT 240
    SOURCES tst_pbcontroldevice.cpp
    LINKS playback_timeline Qt5::Widgets)
add_dependencies(tst_pbcontroldevice DevProtoRecorded Ledgerix)

# The manager and its session torn down while the playback test plug-in's search thread keeps
# announcing recorded ranges.
ruridure_add_test(tst_pbcontrolteardown LABEL playback LABELS asan TIMEOUT 180
    SOURCES tst_pbcontrolteardown.cpp
    LINKS playback_control)
add_dependencies(tst_pbcontrolteardown xdiplaybackplugin Ledgerix)
