# The event editor's choosers on a hub of their own that plays the Setup window's copy, on an X
# server of two screens (the monitor list), the sound preview into a PulseAudio null sink.
ruridure_add_test(tst_eventdialogs LABEL policyeditor XVFB XVFB_ARGS --screens 2
    SOURCES tst_eventdialogs.cpp
    LINKS policy_editor Qt5::Multimedia Qt5::Network)
add_dependencies(tst_eventdialogs RezeziveD2)
