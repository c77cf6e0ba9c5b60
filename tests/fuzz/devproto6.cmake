# The SDK-device plug-in's readers of device answers and live frames.
set(devproto6_dir "${PROJECT_SOURCE_DIR}/src/Services/Devices/DevProto6")
foreach(target fuzz_plugin_sdkanswers fuzz_sdkframes)
    ruridure_add_fuzzer(${target}
        SOURCES
            ${target}.cpp
            ${devproto6_dir}/SdkWire.cpp
        INCLUDES ${devproto6_dir})
endforeach()
# Its readers of recorded data: playback, export and thumbnail frames, time lines, search and
# backup answers, and the POS filter.
foreach(target fuzz_sdkpbframes fuzz_sdktimeline fuzz_sdksearchanswers fuzz_sdkposfilter)
    ruridure_add_fuzzer(${target}
        SOURCES
            ${target}.cpp
            ${devproto6_dir}/SdkRecordedWire.cpp
            ${devproto6_dir}/SdkWire.cpp
        INCLUDES ${devproto6_dir}
        LINKS Qt5::Core)
endforeach()
