# The interface language: the program's and Qt's translations and the Japanese face of the skin's
# fonts, installed at start-up; a library of its own so that the translation checks load the
# same catalogues the program does.
ruridure_add_app_library(shell_language
    SOURCES
        ProgramLanguage.cpp
        ProgramLanguage.h
    PUBLIC_LINKS
        Qt5::Gui
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
