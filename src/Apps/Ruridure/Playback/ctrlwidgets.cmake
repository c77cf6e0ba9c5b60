# The small widgets of the playback controls: colour panel, frameless title, bookmark name
# pop-up, date-time picker, search calendar, stepping time field and the painted slider.
ruridure_add_app_library(playback_ctrlwidgets
    SOURCES
        BookMarkRegisterWidget.cpp
        BookMarkRegisterWidget.h
        ColorWidget.cpp
        ColorWidget.h
        FrameLessTitle.cpp
        FrameLessTitle.h
        QPXTDateTimePickWidget.cpp
        QPXTDateTimePickWidget.h
        SkinValues.h
        VxTimeEdit.cpp
        VxTimeEdit.h
        ZUDCustomSlider.cpp
        ZUDCustomSlider.h
        ZUDSearchCalendar.cpp
        ZUDSearchCalendar.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS
        playback_calendar
        playback_control
        config_hub
        ruridure_widgets
        Qt5::Widgets)
