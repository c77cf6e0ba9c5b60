add_library(SampleLoaderPlugin MODULE loader/sample_plugin.cpp)
add_library(OtherLoaderPlugin MODULE loader/other_plugin.cpp)
ruridure_add_test(tst_libwrapbase LABEL basis
    SOURCES tst_libwrapbase.cpp
    LINKS basis_loader)
add_dependencies(tst_libwrapbase SampleLoaderPlugin OtherLoaderPlugin)
