# The camera plug-in's entry points and live object, in process (the entry file is compiled
# into the test, so its functions are called directly).
ruridure_add_test(tst_cameraplugin LABEL devproto4
    SOURCES
        tst_cameraplugin.cpp
        "${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto4/DevProto4Exports.cpp"
    LINKS devproto4_live)
