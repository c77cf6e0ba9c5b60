ruridure_add_test(tst_audiobuffers LABEL basis LABELS asan
    SOURCES tst_audiobuffers.cpp
    LINKS basis_audio)
ruridure_add_test(tst_audiodevices LABEL basis PEER TIMEOUT 120
    SOURCES tst_audiodevices.cpp
    LINKS basis_audio Qt5::Network)
