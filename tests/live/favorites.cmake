# Favourites on a live panel offscreen: a layout favourite's connects, the sequence rotation on the
# panel's clock, minimise and restore during a sequence, videos dropped on other panels.
ruridure_add_test(tst_livefavorites LABEL live
    SOURCES tst_livefavorites.cpp
    LINKS live_panel)
add_dependencies(tst_livefavorites RezeziveD2)

# Minimise and restore without a sequence against the real RTSP server and lighttpd.
ruridure_add_test(tst_livehideshow LABEL live PEER TIMEOUT 300
    SOURCES tst_livehideshow.cpp
    LINKS live_panel)
add_dependencies(tst_livehideshow RezeziveD2 DevProto4 ruridure_data)

# A tile that joins a running SDP-only stream after its first key frames were dropped.
ruridure_add_test(tst_livelatejoin LABEL live PEER TIMEOUT 300
    SOURCES tst_livelatejoin.cpp
    LINKS live_panel)
add_dependencies(tst_livelatejoin RezeziveD2 DevProto4 ruridure_data)
