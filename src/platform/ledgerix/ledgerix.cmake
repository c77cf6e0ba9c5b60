# The interface header, for the database objects that load the library by name.
add_library(ledgerix_headers INTERFACE)
target_include_directories(ledgerix_headers INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(ledgerix_headers INTERFACE Qt5::Core Qt5::Sql)

# libLedgerix.so (SONAME libLedgerix.so), loaded by bare file name beside the program.
ruridure_add_library(Ledgerix SHARED
    SOURCES
        Ledgerix.h
        LedgerixExports.cpp
        LedgerixManager.cpp
        LedgerixManager.h
        LedgerixTransaction.cpp
        LedgerixTransaction.h
        SqliteFileCheck.cpp
        SqliteFileCheck.h
    LINKS ledgerix_headers Qt5::Core Qt5::Sql)
