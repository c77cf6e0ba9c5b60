# The pooled frame copy: size classes, ownership of payload, header and metadata, and
# release on other threads.
ruridure_add_test(tst_streamdata LABEL session LABELS asan
    SOURCES tst_streamdata.cpp
    LINKS session_streamdata)
