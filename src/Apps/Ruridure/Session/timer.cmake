# The periodic timer thread that paces the live buffers and keeps the playback clock.
ruridure_add_app_library(session_timer
    SOURCES
        MMTimer.cpp
        MMTimer.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_DEFINES ASIO_STANDALONE
    PUBLIC_LINKS Qt5::Core Threads::Threads)
