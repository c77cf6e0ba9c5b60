# The camera plug-in libDevProto4.so: its live object with the live manager, device checker and
# ONVIF events, the search, export and setup objects, and the exported interface.
ruridure_add_library(devproto4_live STATIC
    SOURCES
        DeviceChecker.cpp
        DeviceChecker.h
        LiveManager.cpp
        LiveManager.h
        XDILive.cpp
        XDILive.h
        XDIObjects.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS devproto4_manager devproto4_search devices_ioservice devices_interface Onvif)
set_target_properties(devproto4_live PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The entry file is compiled once: the plug-in and the test that calls its functions in process
# both take its object.
add_library(devproto4_entry OBJECT DevProto4.h DevProto4Exports.cpp)
target_link_libraries(devproto4_entry PUBLIC devproto4_live)

# The plug-in links the PTZ library (it calls none of it: the library's interface is for outside
# callers), so libPanTilt.so is needed beside it. The compiler asks the linker for --as-needed,
# which would drop an unused library: the entry is kept by name (check_exports.sh holds it).
ruridure_add_library(DevProto4 MODULE
    OUTPUT_NAME DevProto4
    SOURCES $<TARGET_OBJECTS:devproto4_entry>
    LINKS devproto4_live "-Wl,--push-state,--no-as-needed" PanTilt "-Wl,--pop-state")
devices_framework_export_interface(DevProto4 EXTRA_SYMBOLS "_ZN9DevProto4C*" "_ZN9DevProto4D*")
