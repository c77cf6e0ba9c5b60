# The decoder and encoder adapters: against the skeleton plug-in, whose decoder and encoder run
# on the real libVistaro beside it, and against a plug-in that records the filter texts.
ruridure_add_library(xdicodecplugin MODULE
    SOURCES plugins/xdicodecplugin.cpp
    LINKS devices_interface)
ruridure_add_test(tst_xdicodecs LABEL session LABELS asan
    SOURCES tst_xdicodecs.cpp
    LINKS session_codecs)
add_dependencies(tst_xdicodecs xdicodecplugin DevProtoSkeleton Vistaro)
