# The device status poller: connection and login state of every session, camera titles of
# recorders, and the hand-over of lost sessions to the reconnection manager.
ruridure_add_app_library(shell_status
    SOURCES
        DeviceStatusManager.cpp
        DeviceStatusManager.h
    PUBLIC_LINKS
        events_device
        events_reconnect
        session_registry
        config_hub
        device_records
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
