# The event-policy actions, the event sound, the PTZ request text and the main window's reactions.
ruridure_add_test(tst_ptztokrsapi LABEL shell
    SOURCES tst_ptztokrsapi.cpp
    LINKS shell_events Qt5::Xml)
ruridure_add_test(tst_wavefileinfo LABEL shell
    SOURCES tst_wavefileinfo.cpp WaveFiles.h
    LINKS shell_events)
# Event sounds into a real PulseAudio server's null sink, recorded from its monitor with parec.
ruridure_add_test(tst_eventsound LABEL shell PEER
    SOURCES tst_eventsound.cpp WaveFiles.h
    LINKS shell_events)
ruridure_add_test(tst_eventpostprocessor LABEL shell
    SOURCES tst_eventpostprocessor.cpp
    LINKS shell_events)
ruridure_add_test(tst_eventreactions LABEL shell
    SOURCES tst_eventreactions.cpp
    LINKS shell_window mainframe_mainpanel session_manage lists_eventlist Qt5::Xml)
add_dependencies(tst_eventreactions RezeziveD2 DevProtoSkeleton Vistaro)
# Event policies end to end on a camera of the real RTSP server and the tests' ONVIF device, with
# PulseAudio for the sound.
ruridure_add_test(tst_eventactionslive LABEL shell PEER TIMEOUT 420
    SOURCES tst_eventactionslive.cpp WaveFiles.h ../onvif/OnvifTestDevice.cpp ../onvif/OnvifTestDevice.h
    LINKS shell_window mainframe_mainpanel session_manage Qt5::Network)
add_dependencies(tst_eventactionslive RezeziveD2 DevProto4 Vistaro ruridure_data)
# The main window's event pop-ups of a recorder (tests/peers/rzt_recorder.py) beside a paged live
# wall on the recorder's session: which channels the recorder sends, on which stream.
ruridure_add_test(tst_recorderpopups LABEL shell PEER TIMEOUT 300
    SOURCES tst_recorderpopups.cpp
    LINKS shell_window mainframe_mainpanel session_manage Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/devproto3")
add_dependencies(tst_recorderpopups RezeziveD2 DevProto3 Vistaro ruridure_data)
