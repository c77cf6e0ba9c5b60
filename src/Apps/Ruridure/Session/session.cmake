# The device session: one per configured device; binds the device's plug-in once per family and
# carries connection, channel status and device commands. Its live streams (session_livestream)
# and the session depend on each other; so do the session and its recorded-video side
# (session_playback, in Playback/), whose members the session's vtable names.
ruridure_add_app_library(session_manage
    SOURCES
        CameraTitles.cpp
        CameraTitles.h
        XDIManage.cpp
        XDIManage.h
        XDIManageBase.cpp
        XDIManageBase.h
        XDIManageCommands.cpp
        XDIManageConnect.cpp
        XDIManageLive.cpp
        XDIManageStatus.cpp
        XDIManageStreams.cpp
        XDIManageTitles.cpp
        StreamReceiver.h
        XDISearchItems.h
        XDISearchMessageCallback.h
    PUBLIC_LINKS
        session_adapters
        session_livestream
        session_playback
        session_resolver
        events_device
        events_reconnect
        config_hub
        database_core
        device_catalogue
        device_records
        basis_http
        basis_pins
        basis_messages
        basis_xml
        Qt5::Core
        Qt5::Network
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}" ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
