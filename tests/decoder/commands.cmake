# Channel configuration records, the layout-setting menus and channel lists, the stream type of
# the preference and the custom layouts' large tiles.
ruridure_add_test(tst_decodercommands LABEL decoder
    SOURCES tst_decodercommands.cpp
    LINKS decoder_commands)
