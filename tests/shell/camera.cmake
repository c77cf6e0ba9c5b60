# The recording and status services against a real camera: the camera plug-in, lighttpd and
# GStreamer's RTSP server, both behind Digest.
ruridure_add_test(tst_shellcamera LABEL shell PEER TIMEOUT 300
    SOURCES tst_shellcamera.cpp
    LINKS shell_erecord shell_status session_appservices Qt5::Network)
add_dependencies(tst_shellcamera DevProto4 Vistaro Ledgerix ruridure_data)
