# The device event manager: the queue of device events, its worker, and the per-device event and
# status bookkeeping.
ruridure_add_app_library(shell_deviceevents
    SOURCES
        DeviceEventManager.cpp
        DeviceEventManager.h
        MetaInfo.h
        NotifyDeviceEvent.h
        XDIEventType.h
    PUBLIC_LINKS
        config_hub
        device_records
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
