ruridure_add_test(tst_vortasettingsfile LABEL plateview
    SOURCES tst_vortasettingsfile.cpp
    LINKS plateview_settings basis_password)

# The setup dialog offscreen, against a MariaDB of the test's own.
ruridure_add_test(tst_lprsetupdlg LABEL plateview PEER TIMEOUT 240
    SOURCES tst_lprsetupdlg.cpp
    LINKS plateview_setup Qt5::Network)
add_dependencies(tst_lprsetupdlg RezeziveD2 Ledgerix)

# The search side panel offscreen, against a MariaDB of the test's own.
ruridure_add_test(tst_lprsidepanel LABEL plateview PEER TIMEOUT 240
    SOURCES tst_lprsidepanel.cpp
    LINKS plateview_sidepanel Qt5::Network)
add_dependencies(tst_lprsidepanel RezeziveD2 Ledgerix)

# The plate-recognition panel offscreen on a recorded camera (the recorded test plug-in,
# lighttpd's search CGI and the RTSP server's replay mount): its layout and what a passage plays.
ruridure_add_test(tst_lprpanel LABEL plateview PEER TIMEOUT 300
    SOURCES tst_lprpanel.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session" "${PROJECT_SOURCE_DIR}/tests/playbackview"
    LINKS plateview_panel)
add_dependencies(tst_lprpanel DevProtoRecorded RezeziveD2 Ledgerix)

# The plate-recognition edition of the real program under Xvfb and openbox over the emulated
# recorder and a MariaDB of the test's own: its tab at the log-in, a search typed into the side
# panel and the recorder played from the first hit.
ruridure_add_test(tst_lprprogram LABEL plateview PEER XVFB_WM TIMEOUT 600
    SOURCES tst_lprprogram.cpp "${PROJECT_SOURCE_DIR}/tests/devproto6/RecorderProgramFixture.h"
    LINKS database_core plateview_settings Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_lprprogram ruridure RezeziveD2 Ledgerix DevProto6 NVSDK NVNetwork Vistaro
    ruridure_data ruridure_translations)
