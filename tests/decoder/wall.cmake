# The decoder panel under Xvfb and openbox: the decoder dragged from a tree shows its monitors'
# pictures; cameras dragged on a monitor are assigned through the real question and dialog and
# reach the decoder as channel configuration records; another program's drop is refused.
ruridure_add_test(tst_decoderwall LABEL decoder XVFB_WM TIMEOUT 400
    SOURCES DecoderFixture.h tst_decoderwall.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/session
    LINKS decoder_panel Qt5::Widgets)
add_dependencies(tst_decoderwall DevProtoSkeleton RezeziveD2 Vistaro Ledgerix pxdragsource)
