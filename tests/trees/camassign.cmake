# The camera-assignment client against the protocol device in decoder mode on loopback: the wire
# bytes of a whole exchange, the codes and their order, refused logins, framing of split, joined and
# short answers, addresses and ports, busy requests, time-outs, destruction mid-exchange, and
# requests from two threads (label asan).
ruridure_add_test(tst_camassign LABEL trees LABELS asan PEER TIMEOUT 300
    SOURCES tst_camassign.cpp
    LINKS NVCamAssign Qt5::Network Qt5::Test)
