# The settings file of the plate-recognition link.
ruridure_add_app_library(plateview_settings
    SOURCES
        VortaSettingsFile.cpp
        VortaSettingsFile.h
    PUBLIC_LINKS database_vorta Qt5::Core Qt5::Xml
    LINKS basis_password basis_xml)
