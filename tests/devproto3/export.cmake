# The export object in process against the test recorder's export connection, and the plug-in's
# export names.
ruridure_add_test(tst_rztexport LABEL devproto3 LABELS asan PEER TIMEOUT 240 SOURCES tst_rztexport.cpp RztClips.h
    LINKS devproto3_live ${CMAKE_DL_LIBS}
    DEFINES DEVPROTO3_PLUGIN="$<TARGET_FILE:DevProto3>")
add_dependencies(tst_rztexport DevProto3)
# The setup object's firmware upload in process against the test recorder's setup connection.
ruridure_add_test(tst_rztsetup LABEL devproto3 PEER TIMEOUT 240 SOURCES tst_rztsetup.cpp
    LINKS devproto3_live)
# The firmware upgrade window offscreen over a setup session.
ruridure_add_test(tst_rztupgradedialog LABEL devproto3 PEER WIDGETS TIMEOUT 240 SOURCES tst_rztupgradedialog.cpp
    LINKS devproto3_dialog)
# The export dialog's size estimate over a recorder session while the test recorder holds the
# size answer.
ruridure_add_test(tst_rztexportestimate LABEL devproto3 PEER WIDGETS TIMEOUT 240 SOURCES tst_rztexportestimate.cpp
    LINKS playback_controls Qt5::Widgets)
add_dependencies(tst_rztexportestimate DevProto3 RezeziveD2)
