# The program's adapters for the live, search, export and setup families of a plug-in; the
# records and function declarations they share with the plug-ins are the framework's
# (devices_interface).
ruridure_add_app_library(session_adapters
    SOURCES
        XDIAdapterBase.cpp
        XDIAdapterBase.h
        XDIRecordedStreams.h
        XDIExportAdapter.cpp
        XDIExportAdapter.h
        XDILiveAdapter.cpp
        XDILiveAdapter.h
        XDISearchAdapter.cpp
        XDISearchAdapter.h
        XDISetupAdapter.cpp
        XDISetupAdapter.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS devices_interface basis_loader devices_framework Qt5::Core)
