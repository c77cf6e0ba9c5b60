# The status tab over real sessions of the SDK-device plug-in and the protocol device, kept by the
# real status poller and reconnection manager: a recording, a refusing and an unreachable recorder.
ruridure_add_test(tst_statusdevices LABEL listpanels PEER TIMEOUT 240
    SOURCES tst_statusdevices.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/devproto6"
    LINKS listpanels_statuspanel shell_status session_registry Qt5::Widgets)
add_dependencies(tst_statusdevices RezeziveD2 DevProto6 NVSDK)
