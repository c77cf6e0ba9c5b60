# The periodic timer: listeners called, removed and waited for; the clock; a clean join.
ruridure_add_test(tst_mmtimer LABEL session
    SOURCES tst_mmtimer.cpp
    LINKS session_timer)
