# The playback engine: play state, speed, direction and play time, and what it announces.
ruridure_add_test(tst_pbmanage LABEL playback
    SOURCES tst_pbmanage.cpp
    LINKS playback_engine)
