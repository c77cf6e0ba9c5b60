# Tile-menu entries by tile, device and user; the web page address; PTZ speeds and directions.
ruridure_add_test(tst_livetilemenumodel LABEL live
    SOURCES tst_livetilemenumodel.cpp
    LINKS live_tilemenus)
ruridure_add_test(tst_liveptzsteering LABEL live
    SOURCES tst_liveptzsteering.cpp
    LINKS live_tilemenus)
