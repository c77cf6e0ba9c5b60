# The event-search pop-up in the real program under Xvfb with openbox, over the emulated recorder
# with 45 recorded events: its size, the keys that leave it open, paging from the fetched hits,
# the export through the save dialog; the bookmark and POS pages; a one-camera backup export and
# "Open" on its completed row. A camera of the recorded test plug-in (in a copy of the program whose
# catalogue names it) over lighttpd's search CGI and the RTSP server's replay mount.
ruridure_add_test(tst_eventsearchprogram LABEL lists XVFB_WM TIMEOUT 900
    SOURCES tst_eventsearchprogram.cpp "${PROJECT_SOURCE_DIR}/tests/devproto6/RecorderProgramFixture.h"
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_eventsearchprogram ruridure RezeziveD2 Ledgerix DevProto6 NVSDK NVNetwork Vistaro
    DevProtoRecorded ruridure_data ruridure_translations)
