# The recorder clients on the shared I/O service (the transport base, the live and event
# connections, the Locrly look-up), the live session and the live object.
ruridure_add_library(devproto3_live STATIC
    SOURCES
        DevProto3Log.cpp
        DevProto3Log.h
        ExportContext.h
        LiveContext.h
        RztConnection.cpp
        RztConnection.h
        RztDeliveryGate.cpp
        RztDeliveryGate.h
        RztEventCmdManager.cpp
        RztEventCmdManager.h
        RztExportCmdManager.cpp
        RztExportCmdManager.h
        RztExportSizeQuery.cpp
        RztExportSizeQuery.h
        RztExportUIThread.cpp
        RztExportUIThread.h
        RztLiveCmdManager.cpp
        RztLiveCmdManager.h
        RztLiveUIThread.cpp
        RztLiveUIThread.h
        RztLocrlyCmdManager.cpp
        RztLocrlyCmdManager.h
        RztNetworkThread.cpp
        RztNetworkThread.h
        RztSearchCmdManager.cpp
        RztSearchCmdManager.h
        RztSearchEvents.cpp
        RztSearchRecords.cpp
        RztSearchUIThread.cpp
        RztSearchUIThread.h
        RztSessionWaits.cpp
        RztSessionWaits.h
        RztSetupCmdManager.cpp
        RztSetupCmdManager.h
        RztSetupUIThread.cpp
        RztSetupUIThread.h
        RztStreamRecord.cpp
        RztStreamRecord.h
        SearchContext.h
        XDILive.cpp
        XDILive.h
        XDILiveEvents.cpp
        XDILiveStatus.cpp
        XDIExportObject.cpp
        XDIExportObject.h
        XDILiveVca.cpp
        XDISearch.cpp
        XDISearch.h
        XDISearchEvents.cpp
        XDISearchRecords.cpp
        XDISetupObject.cpp
        XDISetupObject.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS devproto3_wire devices_ioservice devices_framework basis_xml basis_zovero Qt5::Core Qt5::Network)
set_target_properties(devproto3_live PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The recorder plug-in libDevProto3.so.
ruridure_add_library(DevProto3 MODULE
    OUTPUT_NAME DevProto3
    SOURCES DevProto3Exports.cpp DevProto3SearchExports.cpp DevProto3ExportExports.cpp DevProto3SetupExports.cpp
        DlgUpgradeFirmware.cpp DlgUpgradeFirmware.h
    LINKS devproto3_live Qt5::Widgets)
devices_framework_export_interface(DevProto3)
