# The built plug-in as the program loads it, against the test recorder on loopback.
ruridure_add_test(tst_rztplugin LABEL devproto3 PEER TIMEOUT 240 SOURCES tst_rztplugin.cpp RztClips.h
    LINKS devices_interface basis_xml Qt5::Network ${CMAKE_DL_LIBS}
    DEFINES DEVPROTO3_PLUGIN="$<TARGET_FILE:DevProto3>")
add_dependencies(tst_rztplugin DevProto3)
# The live object in process against the test recorder and the look-up service.
ruridure_add_test(tst_rztliveobject LABEL devproto3 PEER TIMEOUT 240 SOURCES tst_rztliveobject.cpp
    LINKS devproto3_live)
# The search connection in process against the test recorder's recorded side.
ruridure_add_test(tst_rztsearch LABEL devproto3 PEER TIMEOUT 240 SOURCES tst_rztsearch.cpp RztClips.h
    LINKS devproto3_live)
# The event, VA-event and POS searches through the session's search adapter, as the program asks.
ruridure_add_test(tst_rztsearchpages LABEL devproto3 PEER TIMEOUT 240 SOURCES tst_rztsearchpages.cpp
    LINKS session_adapters Qt5::Network)
add_dependencies(tst_rztsearchpages DevProto3)
# Its cases of deliveries that end while they run, once more in the sanitized set.
# (The sanitized build's vptr checks want the records' type information: the framework.)
ruridure_add_test(tst_rztdelivery LABEL devproto3 LABELS asan PEER TIMEOUT 240 SOURCES tst_rztplugin.cpp RztClips.h
    LINKS devices_framework basis_xml Qt5::Network ${CMAKE_DL_LIBS}
    DEFINES DEVPROTO3_PLUGIN="$<TARGET_FILE:DevProto3>" RZT_DELIVERY_CASES)
add_dependencies(tst_rztdelivery DevProto3)
# The event, VA-event and POS pages through the playback engine of a stored recorder.
ruridure_add_test(tst_rztengine LABEL devproto3 PEER TIMEOUT 240 SOURCES tst_rztengine.cpp
    LINKS playback_engine session_playback)
add_dependencies(tst_rztengine DevProto3)
# The search object's disconnect, close and playback commands while frames and answers arrive;
# built once more with the sanitizers.
# The framework gives the records' type information the sanitized handlers check.
ruridure_add_test(tst_rztsearchthreads LABELS devproto3 asan PEER TIMEOUT 240 SOURCES tst_rztsearchthreads.cpp RztClips.h
    LINKS devices_framework Qt5::Network ${CMAKE_DL_LIBS}
    DEFINES DEVPROTO3_PLUGIN="$<TARGET_FILE:DevProto3>")
add_dependencies(tst_rztsearchthreads DevProto3)
