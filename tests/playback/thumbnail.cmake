# The thumbnail decoder over single frames that ffmpeg makes, against ffmpeg's own scaling.
ruridure_add_test(tst_thumbnaildecoder LABEL playback TIMEOUT 180
    SOURCES tst_thumbnaildecoder.cpp
    LINKS playback_thumbnail)

# The playback control manager without a device: time model, presence look-ups, session identity,
# bookmarks in a real configuration database and decoded thumbnails.
ruridure_add_test(tst_pbcontrol LABEL playback TIMEOUT 180
    SOURCES tst_pbcontrol.cpp
    LINKS playback_control)
add_dependencies(tst_pbcontrol Ledgerix)
