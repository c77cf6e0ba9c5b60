# The RTSP session manager, replay control and the audio back-channel.
ruridure_add_test(tst_rtspmanager LABEL devproto4 LABELS asan PEER TIMEOUT 180
    SOURCES tst_rtspmanager.cpp
    LINKS devproto4_manager)
