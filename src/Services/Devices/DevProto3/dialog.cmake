# The firmware upgrade window of plain Qt Widgets for its tests; the plug-in compiles the same
# sources in, so that the window is part of it (nothing opens it).
ruridure_add_library(devproto3_dialog STATIC
    SOURCES
        DlgUpgradeFirmware.cpp
        DlgUpgradeFirmware.h
    PUBLIC_LINKS devproto3_live Qt5::Widgets)
set_target_properties(devproto3_dialog PROPERTIES POSITION_INDEPENDENT_CODE ON)
