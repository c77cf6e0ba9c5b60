# The event-policy editor in the real program under Xvfb with openbox and libfaketime (a Sunday at
# 23:00): a row added and edited through its combo boxes and dialogs, saved byte for byte, a motion
# of the tests' ONVIF camera sounding its WAV file into a PulseAudio null sink, Sunday switched off.
ruridure_add_test(tst_eventpolicyprogram LABEL policyeditor XVFB_WM TIMEOUT 900
    SOURCES tst_eventpolicyprogram.cpp ../onvif/OnvifTestDevice.cpp ../onvif/OnvifTestDevice.h
    LINKS config_hub database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_eventpolicyprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
