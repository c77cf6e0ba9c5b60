# The snapshot downloader against lighttpd as a camera behind Basic (plain and TLS), a silent
# loopback peer, and a real configuration hub for the refresh.
ruridure_add_test(tst_filedownloader LABEL shell PEER TIMEOUT 240
    SOURCES tst_filedownloader.cpp
    LINKS shell_snapshots database_core Qt5::Network)
add_dependencies(tst_filedownloader Ledgerix ruridure_data)
