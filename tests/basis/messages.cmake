ruridure_add_test(tst_messagesender LABEL basis LABELS asan TIMEOUT 120
    SOURCES tst_messagesender.cpp
    LINKS basis_messages)
