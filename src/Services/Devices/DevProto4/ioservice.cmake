# The plug-in's shared asynchronous I/O service (standalone asio, header-only).
find_package(Threads REQUIRED)
ruridure_add_library(devproto4_ioservice STATIC
    SOURCES
        IOService.cpp
        IOService.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_DEFINES ASIO_STANDALONE
    PUBLIC_LINKS Qt5::Core Threads::Threads)
set_target_properties(devproto4_ioservice PROPERTIES POSITION_INDEPENDENT_CODE ON)
