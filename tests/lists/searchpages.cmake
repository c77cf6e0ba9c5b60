# The event-search pop-up and its pages over a camera of the recorded test plug-in, lighttpd's
# search CGI (its query log) and the RTSP server's replay mount: counts, paging, playing a hit,
# the CSV export, the bookmark and POS pages.
ruridure_add_test(tst_searchpages LABEL lists PEER TIMEOUT 300
    SOURCES tst_searchpages.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS lists_search Qt5::Widgets)
add_dependencies(tst_searchpages DevProtoRecorded RezeziveD2)
