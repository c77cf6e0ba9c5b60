# The widget probe the program tests load into the real program as Qt's generic plug-in, from
# bin/probe/generic (QT_PLUGIN_PATH=bin/probe): it writes what each shown window holds on request,
# and counts the clicks the program has handled.
add_library(widgetprobe MODULE ${PROJECT_SOURCE_DIR}/tests/support/probe/WidgetProbe.cpp)
target_link_libraries(widgetprobe PRIVATE Qt5::Widgets)
set_target_properties(widgetprobe PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${RURIDURE_BIN_DIR}/probe/generic")
# Every window and dialog a newcomer opens, in the program itself under Xvfb and openbox: each one's
# layout read through the probe and its text's contrast from a screenshot; the screenshots are kept
# in the build folder (tst_programwindows-shots).
ruridure_add_test(tst_programwindows LABEL shell XVFB_WM TIMEOUT 900
    SOURCES tst_programwindows.cpp
    LINKS Qt5::Gui
    INCLUDES "${PROJECT_SOURCE_DIR}/src"
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_programwindows ruridure widgetprobe RezeziveD2 Ledgerix ruridure_data ruridure_translations)
