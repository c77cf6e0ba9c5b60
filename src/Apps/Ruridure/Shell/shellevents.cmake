# What the device event worker does with each event (the event-policy actions), the event sound,
# the PTZ request text and the clock the actions read.
ruridure_add_app_library(shell_events
    SOURCES
        EventAudioOutput.cpp
        EventAudioOutput.h
        EventPostProcessor.cpp
        EventPostProcessor.h
        PTZToKRSApi.cpp
        PTZToKRSApi.h
        ShellClock.cpp
        ShellClock.h
    PUBLIC_LINKS
        events_device
        policy_records
        config_hub
        device_records
        Qt5::Core
        Qt5::Multimedia
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
