# The decoder panel offscreen against the skeleton plug-in playing a decoder: rights, monitors on
# tiles, paging, stream choice, channel assignment and the records sent, decoder commands,
# favourites, sequences, hiding and showing, drops.
ruridure_add_test(tst_decoderpanel LABEL decoder TIMEOUT 300
    SOURCES DecoderFixture.h tst_decoderpanel.cpp
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/session
    LINKS decoder_panel)
add_dependencies(tst_decoderpanel DevProtoSkeleton RezeziveD2)
