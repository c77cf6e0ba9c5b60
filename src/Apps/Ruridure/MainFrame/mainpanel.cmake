# The main panel in its first form: a plain tab widget, an empty side panel, and the operator's
# session (login, logout, program lock, idle check). The shell's main window creates and owns it.
ruridure_add_app_library(mainframe_mainpanel
    SOURCES
        MainFrameCallback.h
        MainPanel.cpp
        MainPanel.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure
    PUBLIC_LINKS mainframe_tabs mainframe_disppanel shell_window Qt5::Widgets)
