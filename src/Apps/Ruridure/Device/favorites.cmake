# The favourite record: the tabs, tiles and side panel of a saved screen.
ruridure_add_app_library(device_favorites
    SOURCES
        FavoriteStruct.cpp
        FavoriteStruct.h
    PUBLIC_LINKS Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
