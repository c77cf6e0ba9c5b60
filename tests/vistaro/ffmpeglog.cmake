# libav's messages through the program's log category, in place of standard error.
ruridure_add_test(tst_ffmpeglog LABEL vistaro
    SOURCES tst_ffmpeglog.cpp
    LINKS Vistaro PkgConfig::FFMPEG)
