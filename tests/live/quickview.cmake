# The quick-view pop-up and its one-tile widget offscreen.
ruridure_add_test(tst_quickview LABEL live
    SOURCES tst_quickview.cpp
    LINKS live_quickview)
add_dependencies(tst_quickview RezeziveD2)
# The quick view's tile on the skeleton plug-in: its own session's actions and buttons, and the
# recorder's session deleted while another thread holds it (hence also under AddressSanitizer).
ruridure_add_test(tst_quickviewsession LABEL live LABELS asan
    SOURCES tst_quickviewsession.cpp LiveTestShellLink.h
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS live_quickview)
add_dependencies(tst_quickviewsession DevProtoSkeleton RezeziveD2)
