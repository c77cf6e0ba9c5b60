# The thumbnail decoder over single frames that ffmpeg makes, against ffmpeg's own scaling.
ruridure_add_test(tst_thumbnaildecoder LABEL playback TIMEOUT 180
    SOURCES tst_thumbnaildecoder.cpp
    LINKS playback_thumbnail)
