# The time-line widgets offscreen with the real skin: recording bars, scroll bar, thumbnail items.
ruridure_add_test(tst_pbtimeline LABEL playback WIDGETS
    SOURCES tst_pbtimeline.cpp
    LINKS playback_timeline Qt5::Widgets)
add_dependencies(tst_pbtimeline RezeziveD2)

# The same widgets in real windows of an X server of their own (Xvfb), grabbed from the window
# system: the bars' colours, the clicks and drags, and the rubber-band guard of the scroll bar.
add_test(NAME tst_pbtimeline_xvfb COMMAND "${PROJECT_SOURCE_DIR}/tests/peers/xvfb.sh" -- $<TARGET_FILE:tst_pbtimeline>)
set_tests_properties(tst_pbtimeline_xvfb PROPERTIES
    LABELS "playback;peer"
    TIMEOUT 120
    SKIP_RETURN_CODE 3
    RESOURCE_GROUPS "xservers:1"
    FIXTURES_REQUIRED built
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_LOGGING_RULES=*.debug=false;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/tst_pbtimeline_xvfb")

# The time line offscreen with the real skin over synthetic recordings: scale, recording bar,
# handle, seeking, pan and zoom, thumbnails, bookmarks in a real SQLite file, the export range.
ruridure_add_test(tst_pbtimelinescene LABEL playback WIDGETS TIMEOUT 120
    SOURCES tst_pbtimelinescene.cpp
    LINKS playback_timeline Qt5::Widgets)
add_dependencies(tst_pbtimelinescene RezeziveD2 Ledgerix)
