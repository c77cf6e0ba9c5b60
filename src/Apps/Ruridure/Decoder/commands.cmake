# What the decoder panel sends a decoder, apart from the panel: channel configuration records,
# the layout-setting menus and their channel lists, the stream type of the preference.
ruridure_add_app_library(decoder_commands
    SOURCES
        DecoderCommands.cpp
        DecoderCommands.h
    PUBLIC_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}"
    PUBLIC_LINKS device_layouts device_records devices_interface Qt5::Core)
