# The playback panel offscreen: construction, rights, placements, layouts, pages, fisheye slots,
# fisheye PTZ ticks, the shared speaker mute, the control bar's texts and a login dialog outlived
# by what asked for it.
ruridure_add_test(tst_playbackpanel LABEL playbackview LABELS asan
    SOURCES tst_playbackpanel.cpp
    LINKS playbackview_panel)
add_dependencies(tst_playbackpanel RezeziveD2)

# The playback panel against the recorded test plug-in, lighttpd's search CGI and the RTSP
# server's replay mount: transport, fast forward, the speed slider, steps and the pause on hide.
ruridure_add_test(tst_playbackpaneldevice LABEL playbackview PEER TIMEOUT 300
    SOURCES tst_playbackpaneldevice.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/tests/session"
    LINKS playbackview_panel)
add_dependencies(tst_playbackpaneldevice DevProtoRecorded RezeziveD2)

# The real program's playback tabs under Xvfb and openbox.
ruridure_add_test(tst_playbackprogram LABEL playbackview XVFB_WM TIMEOUT 300
    SOURCES tst_playbackprogram.cpp
    LINKS Qt5::Gui
    INCLUDES ${PROJECT_SOURCE_DIR}/src
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_playbackprogram ruridure RezeziveD2 Ledgerix DevProto4 Vistaro ruridure_data
    ruridure_translations)

# The real program's playback tab with the emulated four-channel recorder of the SDK protocol.
ruridure_add_test(tst_playbackrecorderprogram LABEL playbackview XVFB_WM TIMEOUT 600
    SOURCES tst_playbackrecorderprogram.cpp "${PROJECT_SOURCE_DIR}/tests/devproto6/RecorderProgramFixture.h"
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_playbackrecorderprogram ruridure RezeziveD2 Ledgerix DevProto6 NVSDK NVNetwork Vistaro
    ruridure_data ruridure_translations)

# Playback tiles after a Setup apply, offscreen in the real main window: a changed or removed
# device's tiles close and a panel left empty lets its session go.
ruridure_add_test(tst_playbacksetupapply LABEL playbackview
    SOURCES tst_playbacksetupapply.cpp
    LINKS playbackview_panel mainframe_mainpanel shell_window)
add_dependencies(tst_playbacksetupapply RezeziveD2 Ledgerix ruridure_data)

# The real program's playback tiles with the emulated four-channel recorder: a tile swap, the
# pause on minimising, full screen and Escape, "Disconnect All", the second-user login, the search
# calendar and the speed slider, rotation and the tile snapshot, an export and the shared mute.
ruridure_add_test(tst_playbacktilesprogram LABEL playbackview XVFB_WM TIMEOUT 1200
    SOURCES tst_playbacktilesprogram.cpp "${PROJECT_SOURCE_DIR}/tests/devproto6/RecorderProgramFixture.h"
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_playbacktilesprogram ruridure RezeziveD2 Ledgerix DevProto6 NVSDK NVNetwork Vistaro
    ruridure_data ruridure_translations)

# The real program's time line over the emulated recorder with a gap in its recording: scale,
# recording bar, zoom, seeks and the play handle, read from screenshots and the emulator's log.
ruridure_add_test(tst_timelineprogram LABEL playbackview XVFB_WM TIMEOUT 600
    SOURCES tst_timelineprogram.cpp "${PROJECT_SOURCE_DIR}/tests/devproto6/RecorderProgramFixture.h"
    LINKS database_core Qt5::Gui Qt5::Network
    INCLUDES "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests/devproto6"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_timelineprogram ruridure RezeziveD2 Ledgerix DevProto6 NVSDK NVNetwork Vistaro
    ruridure_data ruridure_translations)
