# The live stream: its render targets, frame path, buffering and worker jobs against a device
# session bound to the skeleton plug-in and real display objects; two-way audio against a
# PulseAudio server with a null source.
ruridure_add_test(tst_livestream LABEL session TIMEOUT 300
    SOURCES tst_livestream.cpp livestream/LiveStreamFixture.h
    LINKS session_livestream mainframe_disppanel)
add_dependencies(tst_livestream DevProtoSkeleton Vistaro)

# The skeleton again, under its own name, with an export that tells what two-way audio sent.
add_library(DevProtoTalkSkeleton MODULE
    ${PROJECT_SOURCE_DIR}/tests/framework/skeleton/SkeletonExports.cpp
    ${PROJECT_SOURCE_DIR}/tests/framework/skeleton/SkeletonMediaSource.cpp
    ${PROJECT_SOURCE_DIR}/tests/framework/skeleton/SkeletonObjects.cpp
    ${PROJECT_SOURCE_DIR}/tests/framework/skeleton/SkeletonWorker.cpp
    livestream/TalkSkeletonExports.cpp)
target_include_directories(DevProtoTalkSkeleton PRIVATE ${PROJECT_SOURCE_DIR}/tests/framework/skeleton)
target_link_libraries(DevProtoTalkSkeleton PRIVATE devices_framework PkgConfig::FFMPEG)
devices_framework_export_interface(DevProtoTalkSkeleton)

ruridure_add_test(tst_livestreamaudio LABEL session PEER TIMEOUT 180
    SOURCES tst_livestreamaudio.cpp livestream/LiveStreamFixture.h
    LINKS session_livestream mainframe_disppanel)
add_dependencies(tst_livestreamaudio DevProtoTalkSkeleton Vistaro)

# The live stream's keeper of the last parameter sets: one per kind and id, bounded, dropped for
# another encoding.
ruridure_add_test(tst_parametersetkeeper LABEL session
    SOURCES tst_parametersetkeeper.cpp
    LINKS session_livestream)
