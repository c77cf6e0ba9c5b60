# XML parameter records and the plug-in adapters. The adapters are tested against a small
# plug-in built here, which records what it was called with.
ruridure_add_test(tst_xdiparams LABEL session
    SOURCES tst_xdiparams.cpp
    LINKS session_records)

ruridure_add_library(xditestplugin MODULE NO_PCH
    SOURCES plugins/xditestplugin.cpp
    INCLUDES "${PROJECT_SOURCE_DIR}/src/Services/Devices" "${CMAKE_CURRENT_SOURCE_DIR}/plugins"
    LINKS Qt5::Core)
ruridure_add_test(tst_xdiadapters LABEL session
    SOURCES tst_xdiadapters.cpp
    INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/plugins"
    LINKS session_adapters)
add_dependencies(tst_xdiadapters xditestplugin)
