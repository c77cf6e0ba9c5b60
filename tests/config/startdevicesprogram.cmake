# The program's start with stored cameras under Xvfb and openbox: one without a plug-in before two
# that connect, and a row whose catalogue ids an earlier release zeroed repaired at load.
ruridure_add_test(tst_startdevicesprogram LABEL config XVFB_WM TIMEOUT 400
    SOURCES tst_startdevicesprogram.cpp
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_startdevicesprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
