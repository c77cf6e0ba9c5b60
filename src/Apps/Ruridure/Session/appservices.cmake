# The main window's process-wide services for the device sessions: the 10 ms multimedia timer and
# the application's worker pool of 16 threads.
ruridure_add_app_library(session_appservices
    SOURCES
        AppServices.cpp
        AppServices.h
    PUBLIC_LINKS
        basis_threads
        session_timer
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
