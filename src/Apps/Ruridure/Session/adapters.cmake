# The XML parameter records of the plug-in interface (both sides read and write them) and the
# program's adapters for the live, search, export and setup families of a plug-in.
ruridure_add_app_library(session_records
    SOURCES
        XDIInterfaceTypes.h
        XDIParams.cpp
        XDIParams.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS basis_xml Qt5::Core)
# The camera plug-in reads the same records.
set_target_properties(session_records PROPERTIES POSITION_INDEPENDENT_CODE ON)
ruridure_add_app_library(session_adapters
    SOURCES
        XDIAdapterBase.cpp
        XDIAdapterBase.h
        XDIExportAdapter.cpp
        XDIExportAdapter.h
        XDILiveAdapter.cpp
        XDILiveAdapter.h
        XDISearchAdapter.cpp
        XDISearchAdapter.h
        XDISetupAdapter.cpp
        XDISetupAdapter.h
    PUBLIC_LINKS session_records basis_loader devices_framework Qt5::Core)
