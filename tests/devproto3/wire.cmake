# The RZT framing, receive loop and live requests as bytes, with the event-type maps.
ruridure_add_test(tst_rztwire LABEL devproto3 SOURCES tst_rztwire.cpp
    LINKS devproto3_wire)
