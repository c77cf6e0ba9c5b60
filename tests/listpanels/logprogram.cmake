# The log tab of the real program under Xvfb and openbox: an activity log seeded by sqlite3, the
# first search of the tab the first login opens, and its CSV file through Qt's save dialog; the
# device entries picked from the kind list, and theirs; the preferences' output count; a user
# without the Log right losing the tab; the idle logout over the CSV save dialog.
ruridure_add_test(tst_logprogram LABEL listpanels XVFB_WM TIMEOUT 700
    SOURCES tst_logprogram.cpp
    LINKS config_hub Qt5::Gui Qt5::Network
    INCLUDES ${PROJECT_SOURCE_DIR}/src "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_logprogram ruridure RezeziveD2 Ledgerix Vistaro ruridure_data ruridure_translations)
