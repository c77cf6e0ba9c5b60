# The Zovero look-up client: asks the registration service for a device's current address.
ruridure_add_app_library(session_resolver
    SOURCES
        ZoveroService.cpp
        ZoveroService.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_DEFINES ASIO_STANDALONE
    PUBLIC_LINKS basis_zovero Qt5::Core Threads::Threads)
