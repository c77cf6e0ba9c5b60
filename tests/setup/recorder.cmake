# The real program under X with openbox and the recorder emulator: a Save that changed no device
# leaves the recorder's row and its session alone, and the recorder connects after a restart.
ruridure_add_test(tst_recordersave LABEL setup LABELS operator PEER XVFB_WM TIMEOUT 600
    SOURCES tst_recordersave.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_recordersave ruridure RezeziveD2 Ledgerix DevProto6 NVSDK NVNetwork Vistaro ruridure_data
    ruridure_translations)
# The real program with an RZT recorder whose web server is slow to answer: Save, then Done and
# Close while the Setup page's login check of the recorder waits, the program runs on.
ruridure_add_test(tst_setupslowdevice LABEL setup LABELS operator PEER XVFB_WM TIMEOUT 600
    SOURCES tst_setupslowdevice.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_setupslowdevice ruridure RezeziveD2 Ledgerix DevProto3 DevProto6 NVSDK NVNetwork Vistaro
    ruridure_data ruridure_translations)
