# The Setup window over a copy beside the live hub, the main panel's apply and the backup files.
ruridure_add_test(tst_setupwindow LABEL setup TIMEOUT 180
    SOURCES tst_setupwindow.cpp
    LINKS setup_window mainframe_mainpanel shell_window Qt5::Widgets)
add_dependencies(tst_setupwindow RezeziveD2)
# The Setup window in the real program under X with openbox.
ruridure_add_test(tst_setupprogram LABEL setup XVFB_WM TIMEOUT 600
    SOURCES tst_setupprogram.cpp
    LINKS Qt5::Gui
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_setupprogram ruridure RezeziveD2 Ledgerix ruridure_data ruridure_translations)
# The apply of a copy's user groups, users and event policies to the live hub and its database.
ruridure_add_test(tst_setupapply LABEL setup TIMEOUT 120
    SOURCES tst_setupapply.cpp
    LINKS mainframe_mainpanel shell_window Qt5::Widgets)
add_dependencies(tst_setupapply RezeziveD2)
# A camera in the real program's Setup window: its quick view, its login state after "Check Device"
# beside a refused one, its removal ending its stream, and an idle logout dropping an unsaved change.
ruridure_add_test(tst_setupprogramlive LABEL setup PEER XVFB_WM TIMEOUT 600
    SOURCES tst_setupprogramlive.cpp
    LINKS database_core config_hub Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_setupprogramlive ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)
# Save and close of the real Setup window over the main panel and the live hub: an apply that the
# event loop comes back into (a second Save, Close), untouched devices keeping their sessions,
# HTTPS cameras and groups reaching the database and the live tree, users added and modified in one
# window, refused user changes taken back.
ruridure_add_test(tst_setupsave LABEL setup TIMEOUT 180
    SOURCES tst_setupsave.cpp
    LINKS setup_window mainframe_mainpanel shell_window session_registry Qt5::Widgets)
add_dependencies(tst_setupsave RezeziveD2)
