# The shell's process pieces, dialogs, title bar, panels and the program itself.
ruridure_add_test(tst_shellbasics LABEL shell
    SOURCES tst_shellbasics.cpp
    LINKS shell_window mainframe_mainpanel)
add_dependencies(tst_shellbasics RezeziveD2)
ruridure_add_test(tst_shelldialogs LABEL shell
    SOURCES tst_shelldialogs.cpp
    LINKS shell_window mainframe_mainpanel)
add_dependencies(tst_shelldialogs RezeziveD2 Ledgerix)
ruridure_add_test(tst_shellsession LABEL shell
    SOURCES tst_shellsession.cpp
    LINKS shell_window mainframe_mainpanel)
add_dependencies(tst_shellsession RezeziveD2 Ledgerix)
# The program itself under Xvfb and openbox.
ruridure_add_test(tst_shellprogram LABEL shell XVFB_WM TIMEOUT 600
    SOURCES tst_shellprogram.cpp
    LINKS shell_window mainframe_mainpanel
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_shellprogram ruridure RezeziveD2 Ledgerix ruridure_data ruridure_translations)
ruridure_add_test(tst_shellwindowmodes LABEL shell XVFB_WM
    SOURCES tst_shellwindowmodes.cpp
    LINKS shell_window mainframe_mainpanel)
add_dependencies(tst_shellwindowmodes RezeziveD2)
# How the program tests tell the way a program ended (ProgramDriver), with a script as the program.
ruridure_add_test(tst_programend LABEL shell
    SOURCES tst_programend.cpp
    LINKS Qt5::Gui
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
# The program lock from the title bar and the idle minute in the program itself, its activity log
# read with sqlite3.
ruridure_add_test(tst_lockprogram LABEL shell XVFB_WM TIMEOUT 400
    SOURCES tst_lockprogram.cpp
    LINKS config_hub
    INCLUDES "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_lockprogram ruridure RezeziveD2 Ledgerix ruridure_data ruridure_translations)
# The idle check over a firmware upgrade of the test recorder, run from the Setup window.
ruridure_add_test(tst_idleupgrade LABEL shell PEER TIMEOUT 240
    SOURCES tst_idleupgrade.cpp
    LINKS shell_window mainframe_mainpanel setup_device listpanels_logpanel)
add_dependencies(tst_idleupgrade RezeziveD2 Ledgerix DevProto3)
