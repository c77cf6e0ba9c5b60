# The firmware upgrade window of plain Qt Widgets, linked into the plug-in; nothing opens it.
ruridure_add_library(devproto3_dialog STATIC
    SOURCES
        DlgUpgradeFirmware.cpp
        DlgUpgradeFirmware.h
    PUBLIC_LINKS devproto3_live Qt5::Widgets)
set_target_properties(devproto3_dialog PROPERTIES POSITION_INDEPENDENT_CODE ON)
