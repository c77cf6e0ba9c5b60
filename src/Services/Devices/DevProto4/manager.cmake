# Owner of one RTSP session and its thread, the way the plug-in's objects reach a session.
ruridure_add_library(devproto4_manager STATIC
    SOURCES
        RTSPManager.cpp
        RTSPManager.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS devproto4_rtsp)
set_target_properties(devproto4_manager PROPERTIES POSITION_INDEPENDENT_CODE ON)
