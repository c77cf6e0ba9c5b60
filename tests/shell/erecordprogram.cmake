# Emergency recording in the program itself under Xvfb and openbox, against the camera plug-in,
# lighttpd and GStreamer's RTSP server; the clips read with ffprobe and ffmpeg.
ruridure_add_test(tst_erecordprogram LABEL shell PEER XVFB_WM TIMEOUT 900
    SOURCES tst_erecordprogram.cpp
    LINKS shell_window mainframe_mainpanel config_hub database_core Qt5::Network
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_erecordprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data ruridure_translations)
