# Clip export from the function bar offscreen: set-up and status dialogs, the export table and
# the bar's handling of the executor's messages.
ruridure_add_test(tst_exportdialogs LABEL playback
    SOURCES tst_exportdialogs.cpp
    LINKS playback_controls Qt5::Widgets)
add_dependencies(tst_exportdialogs RezeziveD2)
