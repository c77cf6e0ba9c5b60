# The device event manager: the queue of device events, its worker, and the per-device event and
# status bookkeeping.
ruridure_add_app_library(events_device
    SOURCES
        DeviceEventManager.cpp
        DeviceEventManager.h
        EventsLog.h
        MetaInfo.h
    PUBLIC_LINKS
        config_hub
        device_records
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
