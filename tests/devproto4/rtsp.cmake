# The RTSP/RTP/SDP client stack of the camera plug-in.
ruridure_add_test(tst_devproto4helpers LABEL devproto4
    SOURCES tst_devproto4helpers.cpp
    LINKS devproto4_rtsp)
ruridure_add_test(tst_streamparsers LABEL devproto4
    SOURCES tst_streamparsers.cpp
    LINKS devproto4_rtsp)
ruridure_add_test(tst_rtspwire LABEL devproto4 LABELS asan
    SOURCES tst_rtspwire.cpp
    LINKS devproto4_rtsp)
ruridure_add_test(tst_rtspsession LABEL devproto4 PEER TIMEOUT 240
    SOURCES tst_rtspsession.cpp
    LINKS devproto4_rtsp)
# The tests' RTSP server refuses the PLAYs that would break it.
ruridure_add_test(tst_rtsppeer LABEL devproto4 PEER TIMEOUT 240
    SOURCES tst_rtsppeer.cpp
    LINKS Qt5::Network)
