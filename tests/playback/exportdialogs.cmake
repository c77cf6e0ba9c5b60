# Clip export from the function bar offscreen: set-up and status dialogs, the export table and
# the bar's handling of the executor's messages.
ruridure_add_test(tst_exportdialogs LABEL playback
    SOURCES tst_exportdialogs.cpp
    LINKS playback_controls Qt5::Widgets)
add_dependencies(tst_exportdialogs RezeziveD2)

# The control area offscreen: heights, the root row, the zoom control and the least time line.
ruridure_add_test(tst_pbctrlarea LABEL playback
    SOURCES tst_pbctrlarea.cpp
    LINKS playback_controls Qt5::Widgets)
add_dependencies(tst_pbctrlarea RezeziveD2)
