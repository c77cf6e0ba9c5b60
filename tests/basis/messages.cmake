ruridure_add_test(tst_messagesender LABEL basis TIMEOUT 120
    SOURCES tst_messagesender.cpp
    LINKS basis_messages)
