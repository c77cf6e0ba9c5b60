# The plug-in adapters, tested against a small plug-in built here, which records what it was
# called with.
ruridure_add_library(xditestplugin MODULE
    SOURCES plugins/xditestplugin.cpp
    INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/plugins"
    LINKS devices_interface)
ruridure_add_test(tst_xdiadapters LABEL session
    SOURCES tst_xdiadapters.cpp
    INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/plugins"
    LINKS session_adapters)
add_dependencies(tst_xdiadapters xditestplugin)
