# The display library's headers, for code that takes its records without linking the library
# (the program's layout classes fill themselves from its layout table records).
add_library(vistaro_headers INTERFACE)
target_include_directories(vistaro_headers INTERFACE "${PROJECT_SOURCE_DIR}/src/platform")

# libVistaro: the display object. It is one shared library whose sources arrive with several
# fragments of this folder, so this fragment makes the target and the others add to it with
# target_sources(Vistaro PRIVATE ...). Fragments are read in name order: one whose name sorts
# before this one wraps its call in cmake_language(DEFER CALL target_sources Vistaro PRIVATE ...),
# which runs once the whole folder has been read.
#
# The layout classes are the program's own (device_layouts); the library compiles them in from the
# same definitions, hidden like the rest of it, and users link their own copy through this target.
ruridure_add_library(Vistaro SHARED
    OUTPUT_NAME Vistaro
    SOURCES
        Vistaro.cpp
        Vistaro.h
        VistaroExport.h
        VistaroLayouts.cpp
        VistaroPrivate.h
    PUBLIC_LINKS device_layouts vistaro_headers Qt5::Core)
