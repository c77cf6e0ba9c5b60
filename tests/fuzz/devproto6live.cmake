# The SDK-device plug-in's readers of the live object's answers: camera status, live events and
# folder listings.
set(devproto6_live_dir "${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto6")
foreach(target fuzz_sdkcamstatus fuzz_sdkliveevents fuzz_sdklisting)
    ruridure_add_fuzzer(${target}
        SOURCES
            ${target}.cpp
            ${devproto6_live_dir}/SdkWire.cpp
            ${devproto6_live_dir}/SdkLiveWire.cpp
        INCLUDES ${devproto6_live_dir})
endforeach()
